// The main menu: start-up (time scale, banners, music switch, saved control mode), the music and
// control settings, the panels, the links and quitting.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "content/scene_list.h"
#include "fixtures/engine_fixture.h"
#include "front/MainMenu.h"
#include "platform/ads_manager.h"
#include "platform/application.h"
#include "platform/audio.h"
#include "platform/player_prefs.h"
#include "platform/time.h"
#include "platform/ui.h"
#include "platform/vehicle.h"

namespace {

// A control whose marker (child 0) starts as given, followed by a label child that is not the marker.
GameObject& control(Scene& scene, const std::string& name, bool markerShown) {
    // The marker is created before the label so that it ends up as child 0, the position MainMenu
    // is expected to switch. Swapping these two lines would make the label the marker and break
    // the label checks.
    GameObject& object = scene.createObject(name);
    scene.createObject(name + "Marker", &object).setActive(markerShown);
    scene.createObject(name + "Label", &object);
    return object;
}

// Every marker starts opposite to what start-up sets, or shown where start-up may leave it.
void menuFixture(Scene& scene) {
    // The scene owns these objects, and MainMenu only points at them. The pointers have to be set
    // here, before the first frame, because start-up already works through them.
    MainMenu& menu = scene.createObject("MainMenu").addComponent<MainMenu>();
    menu.MainMenuPanel = &scene.createObject("MainMenuPanel");
    menu.SettingPanel = &scene.createObject("SettingPanel");
    menu.SettingPanel->setActive(false);
    menu.ExitPanel = &scene.createObject("ExitPanel");
    menu.ExitPanel->setActive(false);
    menu.music = &scene.createObject("music");
    // The music starts hidden, so finding it shown after start-up proves that start-up turned it
    // on.
    menu.music->setActive(false);
    menu.on = &control(scene, "on", false);
    menu.off = &control(scene, "off", true);
    // Both control markers start shown, a state neither choice produces: steering gives true and
    // false, touch gives false and true. A start-up that leaves the markers alone can therefore be
    // told apart from one that picks a mode.
    menu.objSteering = &control(scene, "objSteering", true);
    menu.objTouch = &control(scene, "objTouch", true);
    // This object stays active as created, so the check that it is hidden after start-up needs a
    // real change.
    menu.musicOffMark = &scene.createObject("musicOffMark");
}

void stubScene(Scene& scene) { scene.createObject("Stub"); }

// Reads the object's own flag, so a marker inside a hidden panel still reports its own state. The
// name has to exist in the scene, since the result of the lookup is used directly.
bool shown(Scene& scene, const char* name) { return scene.find(name)->activeSelf(); }

// Tests compare this list with the whole recorded list, so a missing, extra or reordered banner
// call fails.
const std::vector<std::string> kStartUpAds{"showAdMobBannerTopLeft", "showAdMobBannerTopRight",
                                           "hideAdmobBottomLeftBanner", "hideAdmobBottomRightBanner"};

class MainMenuTest : public EngineFixture {
protected:
    void SetUp() override {
        // The switch is static and outlives a scene, so a value from an earlier test would leak
        // in. It is set to false because start-up must turn it to true.
        MainMenu::musicCheck = false;
        // Links are recorded here in the order they are requested. Each address is copied into a
        // string, so the view only has to last for the call.
        runtime.onOpenUrl = [this](std::string_view address) { opened.emplace_back(address); };
    }
    // The frame after the load lets the menu run its start-up, so callers see the finished state.
    // Anything start-up reads, such as PlayerPrefs or the time scale, must be set before this
    // call.
    void startMenu() {
        loadScene("Menu", menuFixture);
        frames(1);
    }
    // Looks the component up on each call, because loading the scene again replaces the object and
    // a kept reference would dangle.
    MainMenu& menu() { return *scene().find("MainMenu")->getComponent<MainMenu>(); }
    // A failed ASSERT_TRUE leaves only this helper: the remaining operations are skipped, but the
    // calling test goes on to its own checks.
    void run(const std::vector<std::string>& operations) {
        for (const std::string& operation : operations) ASSERT_TRUE(menu().runOperation(operation, "")) << operation;
    }

    std::vector<std::string> opened;
};

// --- start-up -------------------------------------------------------------------------------

struct SavedControl {
    const char* name;
    std::optional<int> savedInt;
    const char* savedText;               // null: no text written
    std::optional<ControlMode> selects;  // none: the mode is left as it was
    bool steeringMarker;
    bool touchMarker;
};
// GoogleTest finds this overload by its signature and prints the case name in failure messages
// instead of the raw bytes of the struct.
void PrintTo(const SavedControl& c, std::ostream* out) { *out << c.name; }

class MainMenuStartUp : public MainMenuTest, public ::testing::WithParamInterface<SavedControl> {};

TEST_P(MainMenuStartUp, AppliesTheSavedControlAndCallsTheBannersInOrder) {
    const SavedControl c = GetParam();
    if (c.savedInt) PlayerPrefs::setInt("Control", *c.savedInt);
    if (c.savedText) PlayerPrefs::setString("Control", c.savedText);
    // Both values are read before start-up, whichever kind the case wrote. Comparing before with
    // after then works for a missing entry too, without knowing what the getters return by
    // default.
    const int intBefore = PlayerPrefs::getInt("Control");
    const std::string textBefore = PlayerPrefs::getString("Control");
    SetControlMode(ControlMode::Gyro);  // a mode start-up never selects, so "left as it was" shows

    startMenu();

    // A case with no mode expects the one set above: "Two" must still be Gyro, while "One" must
    // have moved to TouchScreen.
    EXPECT_EQ(currentControlMode(), c.selects.value_or(ControlMode::Gyro));
    EXPECT_EQ(shown(scene(), "objSteeringMarker"), c.steeringMarker);
    EXPECT_EQ(shown(scene(), "objTouchMarker"), c.touchMarker);
    EXPECT_TRUE(shown(scene(), "objSteeringLabel") && shown(scene(), "objTouchLabel")) << "only child 0 is a marker";
    EXPECT_EQ(AdsManager::instance().calls(), kStartUpAds);
    EXPECT_EQ(PlayerPrefs::getInt("Control"), intBefore) << "start-up only reads \"Control\"";
    EXPECT_EQ(PlayerPrefs::getString("Control"), textBefore);
}

// Only the integers 0 and 1 select something. A missing entry and a saved text both end in
// steering, as 0 does, while 2 and -1 change neither the mode nor the markers, which stay as
// menuFixture showed them.
INSTANTIATE_TEST_SUITE_P(
    Control, MainMenuStartUp,
    ::testing::Values(SavedControl{"Missing", std::nullopt, nullptr, ControlMode::SteeringWheel, true, false},
                      SavedControl{"Zero", 0, nullptr, ControlMode::SteeringWheel, true, false},
                      SavedControl{"One", 1, nullptr, ControlMode::TouchScreen, false, true},
                      SavedControl{"Two", 2, nullptr, std::nullopt, true, true},
                      SavedControl{"MinusOne", -1, nullptr, std::nullopt, true, true},
                      SavedControl{"TextTilt", std::nullopt, "Tilt", ControlMode::SteeringWheel, true, false},
                      SavedControl{"TextButton", std::nullopt, "Button", ControlMode::SteeringWheel, true, false}),
    [](const auto& tested) { return std::string(tested.param.name); });

// SetUp left the switch false and the fixture set the music and its markers the opposite way, so
// every expectation on them here needs start-up to have written the value.
TEST_F(MainMenuTest, StartUpSwitchesTheMusicOnWhateverTheSwitchHeld) {
    Time::setTimeScale(0.01f);  // left by a paused level
    startMenu();
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
    EXPECT_TRUE(MainMenu::musicCheck);
    EXPECT_TRUE(shown(scene(), "music"));
    EXPECT_TRUE(shown(scene(), "onMarker"));
    EXPECT_FALSE(shown(scene(), "offMarker"));
    EXPECT_FALSE(shown(scene(), "musicOffMark"));
    EXPECT_TRUE(shown(scene(), "onLabel") && shown(scene(), "offLabel"));
}

// The fixture shows the main panel and hides the other two, and start-up must keep exactly that
// arrangement.
TEST_F(MainMenuTest, StartUpLeavesThePanelsAsTheSceneSetThem) {
    startMenu();
    EXPECT_TRUE(shown(scene(), "MainMenuPanel"));
    EXPECT_FALSE(shown(scene(), "SettingPanel"));
    EXPECT_FALSE(shown(scene(), "ExitPanel"));
}

// --- music ----------------------------------------------------------------------------------

struct MusicCase {
    const char* name;
    std::vector<std::string> operations;  // after start-up (music on)
    bool musicCheck;
    bool musicObject;
    bool onMarker;
    bool offMarker;
};
void PrintTo(const MusicCase& c, std::ostream* out) { *out << c.name; }

class MainMenuMusic : public MainMenuTest, public ::testing::WithParamInterface<MusicCase> {};

// Start-up always brings the menu to music on, so each case begins from that state and lists only
// what follows it.
TEST_P(MainMenuMusic, OperationsSetTheSwitchTheMusicAndTheMarkers) {
    const MusicCase c = GetParam();
    startMenu();
    run(c.operations);
    EXPECT_EQ(MainMenu::musicCheck, c.musicCheck);
    EXPECT_EQ(shown(scene(), "music"), c.musicObject);
    EXPECT_EQ(shown(scene(), "onMarker"), c.onMarker);
    EXPECT_EQ(shown(scene(), "offMarker"), c.offMarker);
    // There is no separate field for this icon, because it must always match the off marker.
    EXPECT_EQ(shown(scene(), "musicOffMark"), c.offMarker) << "the switch's icon agrees with the settings";
}

// "Music" inverts the switch, the other two set it. After start-up the switch is true, so one flip
// gives false and two give true again; "MusicOff" followed by a flip goes true, false, true.
INSTANTIATE_TEST_SUITE_P(Operations, MainMenuMusic,
                         ::testing::Values(MusicCase{"Off", {"MusicOff"}, false, false, false, true},
                                           MusicCase{"OffThenOn", {"MusicOff", "MusicOn"}, true, true, true, false},
                                           MusicCase{"FlipSwitchesTheMusicOff", {"Music"}, false, false, false, true},
                                           MusicCase{"FlipTwice", {"Music", "Music"}, true, true, true, false},
                                           MusicCase{"OffThenFlip", {"MusicOff", "Music"}, true, true, true, false}),
                         [](const auto& tested) { return std::string(tested.param.name); });

// --- control mode ---------------------------------------------------------------------------

struct ControlChoice {
    // The operation also serves as the test name, so it must be unique among the cases and contain
    // only letters, digits or underscores.
    const char* operation;
    int savedBefore;  // the other choice, so that start-up selects the other mode first
    ControlMode selects;
    int saves;
    bool steeringMarker;
    bool touchMarker;
};
void PrintTo(const ControlChoice& c, std::ostream* out) { *out << c.operation; }

class MainMenuControlChoice : public MainMenuTest, public ::testing::WithParamInterface<ControlChoice> {};

// Covers two visits: the first makes a choice and saves it, the second must restore that choice
// from the saved integer alone.
TEST_P(MainMenuControlChoice, SelectsSavesAndIsSelectedAgainOnTheNextVisit) {
    const ControlChoice c = GetParam();
    PlayerPrefs::setInt("Control", c.savedBefore);
    startMenu();
    run({c.operation});
    EXPECT_EQ(currentControlMode(), c.selects);
    EXPECT_EQ(PlayerPrefs::getInt("Control"), c.saves);
    EXPECT_EQ(shown(scene(), "objSteeringMarker"), c.steeringMarker);
    EXPECT_EQ(shown(scene(), "objTouchMarker"), c.touchMarker);

    SetControlMode(ControlMode::Gyro);  // a level list chose tilt meanwhile, without saving an integer
    // The reload runs menuFixture again, so both markers are shown once more and only start-up can
    // bring them back to the expected state.
    runtime.loadSceneNow("Menu");
    frames(1);
    EXPECT_EQ(currentControlMode(), c.selects);
    EXPECT_EQ(shown(scene(), "objSteeringMarker"), c.steeringMarker);
    EXPECT_EQ(shown(scene(), "objTouchMarker"), c.touchMarker);
}

// Traced for "Touch": the saved 0 makes start-up select steering, the operation switches to
// TouchScreen and saves 1, the mode is then forced to Gyro, and the reload reads 1 and selects
// TouchScreen again.
INSTANTIATE_TEST_SUITE_P(Choices, MainMenuControlChoice,
                         ::testing::Values(ControlChoice{"Steering", 1, ControlMode::SteeringWheel, 0, true, false},
                                           ControlChoice{"Touch", 0, ControlMode::TouchScreen, 1, false, true}),
                         [](const auto& tested) { return std::string(tested.param.operation); });

// The integer and the text share one key. Once the choice has saved 1, the old text must be gone,
// so that reading it yields an empty string.
TEST_F(MainMenuTest, AChoiceReplacesATextSavedByALevelList) {
    PlayerPrefs::setString("Control", "Tilt");
    startMenu();
    run({"Touch"});
    EXPECT_EQ(PlayerPrefs::getInt("Control"), 1);
    EXPECT_EQ(PlayerPrefs::getString("Control"), "");
}

// --- links ----------------------------------------------------------------------------------

TEST_F(MainMenuTest, LinkOpensItsArgumentUnchanged) {
    // The empty text, the spaces and the quotes would expose any trimming, escaping or validity
    // check on the way to the handler.
    const std::vector<std::string> addresses{"https://example.org/more-games", "", "not an address",
                                             "https://x.example/?q=a b&c=\"d\""};
    startMenu();
    for (const std::string& address : addresses) EXPECT_TRUE(menu().runOperation("Link", address));
    EXPECT_EQ(opened, addresses);
}

struct StoreCase {
    const char* name;
    const char* storeHost;  // null: the default settings
    const char* applicationId;
    const char* expected;
};
void PrintTo(const StoreCase& c, std::ostream* out) { *out << c.name; }

class MainMenuRateUs : public MainMenuTest, public ::testing::WithParamInterface<StoreCase> {};

TEST_P(MainMenuRateUs, OpensTheStorePageOfTheGame) {
    const StoreCase c = GetParam();
    // A null storeHost keeps the default settings, and applicationId is then not read, so it may
    // be null as well.
    if (c.storeHost) {
        runtime.settings().storeHost = c.storeHost;
        runtime.settings().applicationId = c.applicationId;
    }
    startMenu();
    run({"RateUs"});
    EXPECT_EQ(opened, std::vector<std::string>{c.expected});
}

INSTANTIATE_TEST_SUITE_P(
    Settings, MainMenuRateUs,
    ::testing::Values(
        StoreCase{"Defaults", nullptr, nullptr, "https://play.google.com/store/apps/details?id=com.mudhaul.offroad"},
        StoreCase{"OtherStore", "apps.example-store.net", "org.example.truck_game",
                  "https://apps.example-store.net/store/apps/details?id=org.example.truck_game"},
        StoreCase{"NothingEscaped", "store.example", "a b&c=d", "https://store.example/store/apps/details?id=a b&c=d"}),
    [](const auto& tested) { return std::string(tested.param.name); });

TEST_F(MainMenuTest, PrivacyPolicyOpensTheConfiguredAddress) {
    startMenu();
    run({"PrivacyPolicy"});
    // Changed while the menu is already running: the second address must be the new one, which
    // shows that the setting is read on each operation and not kept from start-up.
    runtime.settings().privacyPolicyUrl = "https://studio.example.net/legal/privacy#games";
    run({"PrivacyPolicy"});
    // The first expected address comes from a default-constructed AppSettings, so the test follows
    // the default if it changes.
    EXPECT_EQ(opened, (std::vector<std::string>{AppSettings{}.privacyPolicyUrl,
                                                "https://studio.example.net/legal/privacy#games"}));
}

// --- the real menu scene, through taps ------------------------------------------------------

class MainMenuSceneTest : public MainMenuTest {
protected:
    // The base set-up runs first, so the switch is reset and the link handler is in place before
    // the real scene loads.
    void SetUp() override {
        MainMenuTest::SetUp();
        addScene("MainMenu", buildMainMenuScene);
        addScene("ModeSelection", stubScene);
        runtime.loadSceneNow("MainMenu");
        frames(1);
        // Takes the banner calls made by start-up out of the record, so that tests see only the ad
        // calls caused by their own presses.
        AdsManager::instance().takeCalls();
    }
    // Taps the centre of the shown button bound to `operation`, as a player would.
    void press(const std::string& operation) {
        UiButton* button = Ui::findButton(operation, true);
        // Stops the helper before a null button is used. It also means that an operation can only
        // be pressed while its button is shown, so a flow has to open a panel before using what is
        // on it.
        ASSERT_NE(button, nullptr) << "no shown button for " << operation;
        // The tap returns the button that was hit, so a different result means that something else
        // lies over the centre.
        EXPECT_EQ(Ui::tap(Ui::screenRect(button->gameObject()).centre()), button) << operation << " is covered";
    }
};

struct PanelCase {
    const char* name;
    std::vector<std::string> presses;
    bool mainPanel;
    bool settingPanel;
    bool exitPanel;
    std::vector<std::string> ads;
};
void PrintTo(const PanelCase& c, std::ostream* out) { *out << c.name; }

class MainMenuPanels : public MainMenuSceneTest, public ::testing::WithParamInterface<PanelCase> {};

// After the last press exactly the expected panels must be shown, the ad record must match in
// full, and no flow may have requested a quit, not even the one that opens the exit panel.
TEST_P(MainMenuPanels, ButtonsMoveBetweenThePanels) {
    const PanelCase c = GetParam();
    for (const std::string& operation : c.presses) press(operation);
    EXPECT_EQ(shown(scene(), "MainMenuPanel"), c.mainPanel);
    EXPECT_EQ(shown(scene(), "SettingPanel"), c.settingPanel);
    EXPECT_EQ(shown(scene(), "ExitPanel"), c.exitPanel);
    EXPECT_EQ(AdsManager::instance().calls(), c.ads);
    EXPECT_FALSE(Application::quitRequested());
}

// Opening the exit panel shows one interstitial, and answering "No" adds no second one, so both
// exit cases expect the same single entry. The settings flows call no ads at all.
INSTANTIATE_TEST_SUITE_P(
    Flows, MainMenuPanels,
    ::testing::Values(PanelCase{"Setting", {"Setting"}, false, true, false, {}},
                      PanelCase{"SettingAndBack", {"Setting", "Setting_Back"}, true, false, false, {}},
                      PanelCase{"Exit", {"Exitbutton"}, false, false, true, {"showAdmobInterstitial"}},
                      PanelCase{"ExitThenNo", {"Exitbutton", "No"}, true, false, false, {"showAdmobInterstitial"}},
                      PanelCase{"SettingsChoices",
                                {"Setting", "MusicOff", "MusicOn", "Touch", "Steering", "Setting_Back"},
                                true,
                                false,
                                false,
                                {}}),
    [](const auto& tested) { return std::string(tested.param.name); });

// Checked after each press, so the quit is tied to the confirmation and not to opening the panel.
TEST_F(MainMenuSceneTest, YesAfterExitRequestsQuit) {
    press("Exitbutton");
    EXPECT_FALSE(Application::quitRequested());
    press("Yes");
    EXPECT_TRUE(Application::quitRequested());
}

// The operation only requests the load. The current scene stays until the frame has run, so code
// after the press still works on the menu.
TEST_F(MainMenuSceneTest, PlayLoadsTheModeSelectionAtTheEndOfTheFrame) {
    press("Play");
    EXPECT_EQ(scene().name(), "MainMenu");
    frames(1);
    EXPECT_EQ(scene().name(), "ModeSelection");
}

TEST_F(MainMenuSceneTest, TheLinkButtonsOpenTheirAddresses) {
    press("RateUs");
    press("PrivacyPolicy");
    press("Link");
    // An assertion rather than an expectation, because the lines below index three entries and
    // would read past the end of a shorter list.
    ASSERT_EQ(opened.size(), 3u);
    EXPECT_EQ(opened[0], "https://play.google.com/store/apps/details?id=com.mudhaul.offroad");
    EXPECT_EQ(opened[1], AppSettings{}.privacyPolicyUrl);
    // The expected address is taken from the button itself, so the link can be changed in the
    // scene without touching this test.
    EXPECT_EQ(opened[2], Ui::findButton("Link", true)->argument);
    EXPECT_TRUE(opened[2].starts_with("https://")) << opened[2];
}

TEST_F(MainMenuSceneTest, SettingsMarkersFollowTheChoices) {
    press("Setting");
    press("MusicOff");
    EXPECT_FALSE(shown(scene(), "music"));
    // The real scene may name its markers differently from the fixture, so they are reached as
    // child 0 of each control.
    EXPECT_FALSE(scene().find("on")->child(0)->activeSelf());
    EXPECT_TRUE(scene().find("off")->child(0)->activeSelf());
    press("Touch");
    EXPECT_FALSE(scene().find("objSteering")->child(0)->activeSelf());
    EXPECT_TRUE(scene().find("objTouch")->child(0)->activeSelf());
    EXPECT_EQ(currentControlMode(), ControlMode::TouchScreen);
}

}  // namespace
