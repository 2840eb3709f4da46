/*
 * Handles the main menu's buttons: panel switches, outside pages, music and the choice of
 * steering. runOperation() maps a button's name to its method. Music and control changes each go
 * through one pair of methods that set the state and then redraw the markers, so what is shown
 * follows what is set. start() uses the same paths to bring the menu to a known state.
 */
#include "front/MainMenu.h"

#include <optional>

#include "front/control_mode_setting.h"
#include "platform/ads_manager.h"
#include "platform/application.h"
#include "platform/game_object.h"
#include "platform/operations.h"
#include "platform/player_prefs.h"
#include "platform/scenes.h"
#include "platform/time.h"
#include "platform/vehicle.h"

namespace {

// These numbers are what is stored under "Control", so changing them would alter the meaning of
// choices players have already saved.
constexpr int kSavedSteeringWheel = 0;
constexpr int kSavedTouchButtons = 1;

// An unassigned field leaves its object as it is.
void setObjectActive(GameObject* object, bool active) {
    if (object) object->setActive(active);
}

void showMarker(GameObject* control, bool shown) {
    // The marker is the control's first child, so the order of children in the scene matters:
    // another object placed first would be switched instead.
    if (control) setObjectActive(control->child(0), shown);
}

}  // namespace

bool MainMenu::runOperation(std::string_view name, std::string_view text) {
    // Link is the one entry that takes an argument, the address; the other methods take none.
    static constexpr Operation<MainMenu> operations[] = {
        {"Play", &MainMenu::Play},
        {"Exitbutton", &MainMenu::Exitbutton},
        {"No", &MainMenu::No},
        {"Yes", &MainMenu::Yes},
        {"Setting", &MainMenu::Setting},
        {"Setting_Back", &MainMenu::Setting_Back},
        {"RateUs", &MainMenu::RateUs},
        {"PrivacyPolicy", &MainMenu::PrivacyPolicy},
        {"Link", &MainMenu::Link},
        {"Music", &MainMenu::Music},
        {"MusicOn", &MainMenu::MusicOn},
        {"MusicOff", &MainMenu::MusicOff},
        {"Steering", &MainMenu::Steering},
        {"Touch", &MainMenu::Touch},
    };
    return runOperationFrom(*this, operations, name, text);
}

void MainMenu::start() {
    // A scene left while paused would otherwise leave game time standing still here.
    Time::setTimeScale(1.0f);
    AdsManager& ads = AdsManager::instance();
    ads.showAdMobBannerTopLeft();
    ads.showAdMobBannerTopRight();
    // Every arrival at the menu switches the music back on.
    MusicOn();
    // With no mode returned, the markers keep the state the scene gave them.
    if (const std::optional<ControlMode> mode = applySavedControlInteger())
        showControlMarkers(*mode == ControlMode::SteeringWheel);
    ads.hideAdmobBottomLeftBanner();
    ads.hideAdmobBottomRightBanner();
}

void MainMenu::Play() { SceneManager::loadScene("ModeSelection"); }

void MainMenu::Exitbutton() {
    setObjectActive(MainMenuPanel, false);
    setObjectActive(ExitPanel, true);
    // The exit panel is already up when the ad is asked for, so it is what the player returns to.
    AdsManager::instance().showAdmobInterstitial();
}

void MainMenu::No() {
    setObjectActive(ExitPanel, false);
    setObjectActive(MainMenuPanel, true);
}

void MainMenu::Yes() { Application::quit(); }

void MainMenu::Setting() {
    setObjectActive(MainMenuPanel, false);
    setObjectActive(SettingPanel, true);
}

void MainMenu::Setting_Back() {
    setObjectActive(SettingPanel, false);
    setObjectActive(MainMenuPanel, true);
}

void MainMenu::RateUs() {
    // The identifier goes in as the platform reports it, unescaped.
    Application::openURL("https://" + Application::settings().storeHost +
                         "/store/apps/details?id=" + Application::identifier());
}

void MainMenu::PrivacyPolicy() { Application::openURL(Application::settings().privacyPolicyUrl); }

void MainMenu::Link(const std::string& address) { Application::openURL(address); }

// The quick switch: a flip that the player hears and sees, as MusicOn and MusicOff are.
void MainMenu::Music() {
    // musicCheck is written only by MusicOn() and MusicOff(), so the flip goes through them to
    // keep the flag, the music object and the markers in step.
    if (musicCheck)
        MusicOff();
    else
        MusicOn();
}

void MainMenu::MusicOn() {
    musicCheck = true;
    setObjectActive(music, true);
    showMusicMarkers(true);
}

void MainMenu::MusicOff() {
    musicCheck = false;
    setObjectActive(music, false);
    showMusicMarkers(false);
}

void MainMenu::Steering() {
    SetControlMode(ControlMode::SteeringWheel);
    showControlMarkers(true);
    // SetControlMode() changes the mode in use; this line stores the choice for later.
    PlayerPrefs::setInt("Control", kSavedSteeringWheel);
}

void MainMenu::Touch() {
    SetControlMode(ControlMode::TouchScreen);
    showControlMarkers(false);
    PlayerPrefs::setInt("Control", kSavedTouchButtons);
}

void MainMenu::showMusicMarkers(bool musicOn) {
    // The two markers are opposites: with music on, the one under on shows while the one under off
    // and musicOffMark are hidden.
    showMarker(off, !musicOn);
    showMarker(on, musicOn);
    setObjectActive(musicOffMark, !musicOn);
}

void MainMenu::showControlMarkers(bool steeringWheel) {
    // Exactly one of the two is asked to show, so the controls read as a single choice.
    showMarker(objSteering, steeringWheel);
    showMarker(objTouch, !steeringWheel);
}
