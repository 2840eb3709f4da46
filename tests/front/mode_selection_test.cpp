// The mode selection: music by the main menu's switch, the list loads, the link, and the music
// switch carried from the main menu and back.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/scene_list.h"
#include "fixtures/engine_fixture.h"
#include "front/MainMenu.h"
#include "front/ModeSelection.h"
#include "platform/ads_manager.h"
#include "platform/audio.h"
#include "platform/time.h"
#include "platform/ui.h"

namespace {

void stubScene(Scene& scene) { scene.createObject("Stub"); }

class ModeSelectionTest : public EngineFixture {
protected:
    void SetUp() override {
        // The switch is static and keeps its value between tests, so it starts from a known false
        // here.
        MainMenu::musicCheck = false;
        runtime.onOpenUrl = [this](std::string_view address) { opened.emplace_back(address); };
        // The two screens under test use their real builders, while the level lists are stubs,
        // since tests only check that the right scene name was reached.
        addScene("MainMenu", buildMainMenuScene);
        addScene("ModeSelection", buildModeSelectionScene);
        for (const char* list : {"LevelSelection", "LevelSelection2", "LevelSelection3"}) addScene(list, stubScene);
    }
    // Loads at once and then runs a frame, so the screen's start-up is finished on return. A value
    // that start-up reads must be set before the call.
    void enter(const char* name) {
        runtime.loadSceneNow(name);
        frames(1);
    }
    // This lookup and the next one only work while the matching scene is loaded, because the
    // result is used without a check.
    ModeSelection& modes() { return *scene().find("ModeSelection")->getComponent<ModeSelection>(); }
    MainMenu& menu() { return *scene().find("MainMenu")->getComponent<MainMenu>(); }
    GameObject& music() { return *scene().find("music"); }
    // The object must be active and its source playing. A hidden object gives false without asking
    // the source.
    bool musicPlaying() { return music().activeSelf() && music().getComponent<AudioSource>()->isPlaying(); }

    std::vector<std::string> opened;
};

class ModeSelectionMusic : public ModeSelectionTest, public ::testing::WithParamInterface<bool> {};

// Runs with the switch off and on. The switch is set after SetUp has cleared it and before the
// scene loads, and must hold the same value afterwards.
TEST_P(ModeSelectionMusic, StartsAtTimeScaleOneWithMusicByTheSwitch) {
    MainMenu::musicCheck = GetParam();
    Time::setTimeScale(0.001f);  // left by a failed level
    enter("ModeSelection");
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
    EXPECT_EQ(music().activeSelf(), GetParam());
    EXPECT_EQ(musicPlaying(), GetParam());
    EXPECT_EQ(MainMenu::musicCheck, GetParam()) << "the screen only reads the switch";
    EXPECT_TRUE(AdsManager::instance().calls().empty()) << "the screen calls no ad operation";
}

INSTANTIATE_TEST_SUITE_P(Switch, ModeSelectionMusic, ::testing::Bool());

struct ModeCase {
    const char* operation;
    const char* loads;
};
void PrintTo(const ModeCase& c, std::ostream* out) { *out << c.operation; }

class ModeSelectionLoads : public ModeSelectionTest, public ::testing::WithParamInterface<ModeCase> {};

// Goes through a real tap, so the test also fails if the button is hidden or covered. The scene
// name is checked on both sides of a single frame to pin down when the change happens.
TEST_P(ModeSelectionLoads, EachButtonLoadsItsSceneAtTheEndOfTheFrame) {
    enter("ModeSelection");
    UiButton* button = Ui::findButton(GetParam().operation, true);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(Ui::tap(Ui::screenRect(button->gameObject()).centre()), button) << "the button is covered";
    EXPECT_EQ(scene().name(), "ModeSelection");
    frames(1);
    EXPECT_EQ(scene().name(), GetParam().loads) << "no wait before the load";
}

INSTANTIATE_TEST_SUITE_P(Buttons, ModeSelectionLoads,
                         ::testing::Values(ModeCase{"cargo", "LevelSelection"}, ModeCase{"parking", "LevelSelection2"},
                                           ModeCase{"stunt", "LevelSelection3"}, ModeCase{"back", "MainMenu"}),
                         [](const auto& tested) { return std::string(tested.param.operation); });

// Three addresses go straight to the operation and a fourth comes from tapping the button, so the
// expected list is the three inputs followed by the button's own argument.
TEST_F(ModeSelectionTest, AdOpensItsArgumentUnchanged) {
    const std::vector<std::string> addresses{"https://example.org/trucks", "", "no scheme at all"};
    enter("ModeSelection");
    for (const std::string& address : addresses) EXPECT_TRUE(modes().runOperation("Ad", address));
    UiButton* button = Ui::findButton("Ad", true);
    ASSERT_NE(button, nullptr);
    Ui::tap(Ui::screenRect(button->gameObject()).centre());
    std::vector<std::string> expected = addresses;
    expected.push_back(button->argument);
    EXPECT_EQ(opened, expected);
    EXPECT_TRUE(button->argument.starts_with("https://")) << button->argument;
}

struct AcrossScreens {
    const char* name;
    std::vector<std::string> menuOperations;
    bool musicInModeSelection;
};
void PrintTo(const AcrossScreens& c, std::ostream* out) { *out << c.name; }

class MusicAcrossScreens : public ModeSelectionTest, public ::testing::WithParamInterface<AcrossScreens> {};

// Follows the static switch through a round trip: the menu sets it, the mode selection obeys it,
// and start-up of the menu sets it to true again.
TEST_P(MusicAcrossScreens, TheMenuSwitchCarriesToTheModeSelectionAndTheMenuTurnsItBackOn) {
    const AcrossScreens c = GetParam();
    enter("MainMenu");
    for (const std::string& operation : c.menuOperations) ASSERT_TRUE(menu().runOperation(operation, ""));
    ASSERT_TRUE(menu().runOperation("Play", ""));
    frames(1);
    ASSERT_EQ(scene().name(), "ModeSelection");
    // The frame before this one ended with the scene change, so the mode selection needs a frame
    // of its own to run start-up before its music is checked.
    frames(1);
    EXPECT_EQ(music().activeSelf(), c.musicInModeSelection);
    EXPECT_EQ(musicPlaying(), c.musicInModeSelection);

    ASSERT_TRUE(modes().runOperation("back", ""));
    // Two frames again: one to finish the load, one for the menu's start-up.
    frames(2);
    ASSERT_EQ(scene().name(), "MainMenu");
    // Holds for every case, including those that left the menu with the music off.
    EXPECT_TRUE(MainMenu::musicCheck);
    EXPECT_TRUE(musicPlaying());
    EXPECT_TRUE(scene().find("on")->child(0)->activeSelf());
    EXPECT_FALSE(scene().find("off")->child(0)->activeSelf());
}

// The expected value is where the switch ends up, starting from true: one "Music" gives false, two
// give true, and "MusicOff" then "MusicOn" also gives true.
INSTANTIATE_TEST_SUITE_P(MenuChoices, MusicAcrossScreens,
                         ::testing::Values(AcrossScreens{"Untouched", {}, true},
                                           AcrossScreens{"MusicOff", {"MusicOff"}, false},
                                           AcrossScreens{"MusicOffThenOn", {"MusicOff", "MusicOn"}, true},
                                           AcrossScreens{"FlippedOnlyTheSwitch", {"Music"}, false},
                                           AcrossScreens{"FlippedTwice", {"Music", "Music"}, true}),
                         [](const auto& tested) { return std::string(tested.param.name); });

}  // namespace
