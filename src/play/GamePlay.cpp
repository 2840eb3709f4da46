/*
 * Runs a cargo level from set-up to exit. start() resets the shared state and builds the level
 * from LevelSelection::LevelNo; update() then polls the static outcome flags, and the checkCF
 * latch lets one outcome start a delayed panel routine. Buttons reach the public operations by
 * name, and Next, Replay and Restart end in a delayed scene reload, which leads back to start().
 */
#include "play/GamePlay.h"

#include "front/LevelSelection.h"
#include "front/control_mode_setting.h"
#include "platform/ads_manager.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/operations.h"
#include "platform/player_prefs.h"
#include "platform/random.h"
#include "platform/scene.h"
#include "platform/scenes.h"
#include "platform/time.h"
#include "platform/ui.h"
#include "platform/vehicle.h"
#include "play/Detection.h"
#include "play/cargo_levels.h"
#include "play/cargo_progress.h"
#include "play/level_flow.h"

namespace {

constexpr float kReloadDelaySeconds = 3.0f;

void hideIfPresent(BannerView* view) {
    if (view) view->hide();
}

void showTopBannersAndInterstitial() {
    AdsManager& ads = AdsManager::instance();
    ads.showAdMobBannerTopLeft();
    ads.showAdMobBannerTopRight();
    ads.showAdmobInterstitial();
}

}  // namespace

bool GamePlay::runOperation(std::string_view name, std::string_view text) {
    // These strings are what a UiButton's operation field is matched against, so renaming one here
    // cuts off the buttons bound to it.
    static constexpr Operation<GamePlay> operations[] = {
        {"Pause", &GamePlay::Pause},     {"Resume", &GamePlay::Resume},
        {"Next", &GamePlay::Next},       {"Replay", &GamePlay::Replay},
        {"Restart", &GamePlay::Restart}, {"Levels", &GamePlay::Levels},
        {"Home", &GamePlay::Home},       {"ChangeControl", &GamePlay::ChangeControl}};
    return runOperationFrom(*this, operations, name, text);
}

void GamePlay::start() {
    // The time scale and both flags are global and survive a scene load. Without these resets a
    // reloaded level could run at the last panel's time scale or end at once on the old outcome.
    Time::setTimeScale(1.0f);
    isFailed = false;
    iscompleted = false;
    checkCF = true;
    applySavedControlInteger();
    setUpLevel();
    playRandomMusic();

    AdsManager& ads = AdsManager::instance();
    hideIfPresent(ads.bannerViewBottomLeft);
    hideIfPresent(ads.bannerViewBottomRight);
    hideIfPresent(ads.bannerViewTopLeft);
    hideIfPresent(ads.bannerViewTopRight);
}

void GamePlay::setUpLevel() {
    const CargoLevelObjects objects{{Lvl1, Lvl2, Lvl3, Lvl4, Lvl5, Lvl6, Lvl7, Lvl8, Lvl9, Lvl10},
                                    {box, barells, wood, tabels, container, boxx},
                                    playerTag};
    applyCargoLevel(gamePlayCargoLevels(), LevelSelection::LevelNo, objects);
}

void GamePlay::playRandomMusic() {
    // The index is drawn before the empty check but used only after it. With three clips it must
    // be 0 to 2, so this relies on the draw leaving out its upper bound.
    RamndomRange = Random::range(0, static_cast<int>(GameplayClip.size()));
    if (GameplayClip.empty()) {
        Debug::logError("GamePlay has no level music in GameplayClip; the level plays without music");
        return;
    }
    AudioSource* source = Music ? Music->getComponent<AudioSource>() : nullptr;
    if (!source) {
        Debug::logError("GamePlay's Music object has no AudioSource; the level plays without music");
        return;
    }
    source->clip = GameplayClip[static_cast<std::size_t>(RamndomRange)];
    source->play();
}

void GamePlay::update() {
    // Failure is tested first, so when both flags are up in the same frame the level fails and the
    // spent latch blocks the completion.
    if (level_flow::takeOutcome(isFailed, checkCF)) startRoutine(GameFailed());
    if (level_flow::takeOutcome(iscompleted, checkCF)) {
        saveFirstCargoLevel(LevelSelection::LevelNo);
        level_flow::setActiveIfAssigned(levelLock, true);
        startRoutine(GameCompleted());
    }
    // The bar is advanced after the outcome checks, so a bar that fills in this frame is acted on
    // in the next update; a failure raised before then still wins.
    if (advanceCargoBar(healthbar, parkingimage)) iscompleted = true;
}

Routine GamePlay::GameFailed() {
    co_await wait(level_flow::kFailWaitSeconds);
    level_flow::showOutcomePanel(FailPanel, level_flow::kFailedTimeScale);
    showTopBannersAndInterstitial();
}

Routine GamePlay::GameCompleted() {
    // Progress is saved ahead of the wait, so it does not depend on the player staying until the
    // complete panel appears.
    saveCargoCompletionFromLevel2(LevelSelection::LevelNo);
    co_await wait(1.0f);
    level_flow::showOutcomePanel(CompletePanel, level_flow::kCompletedTimeScale);
    showTopBannersAndInterstitial();
}

void GamePlay::Pause() {
    // Once an outcome has been acted on, pausing is refused, so the pause panel cannot interfere
    // with the outcome panel still to come.
    if (level_flow::outcomeBegun(checkCF)) return;
    level_flow::pauseGame(PausePanel);
    level_flow::setCameraFollowing(_camera, false);
    showTopBannersAndInterstitial();
}

void GamePlay::Resume() {
    level_flow::resumeGame(PausePanel);
    level_flow::setCameraFollowing(_camera, true);
    AdsManager& ads = AdsManager::instance();
    hideIfPresent(ads.bannerViewTopLeft);
    hideIfPresent(ads.bannerViewTopRight);
}

// Shows the loading panel at once and returns; the reload itself follows three seconds later, so
// callers can still request their banners after this call.
void GamePlay::scheduleReload() {
    if (loadingPanel) loadingPanel->setActive(true);
    invoke(&GamePlay::DelayLoad, kReloadDelaySeconds);
}

void GamePlay::Next() {
    Time::setTimeScale(1.0f);
    // Level 10 is the last: from 9 the number becomes 10 and the scene reloads, while from 10 the
    // player goes back to the level list and the number stays.
    if (LevelSelection::LevelNo > 9) {
        SceneManager::loadScene("LevelSelection");
        return;
    }
    // The number must change before the reload, because setUpLevel() reads it when the scene
    // starts again.
    ++LevelSelection::LevelNo;
    scheduleReload();
    AdsManager& ads = AdsManager::instance();
    ads.showAdMobRectangleBannerBottomRight();
    ads.showAdMobRectangleBannerBottomLeft();
}

void GamePlay::Replay() {
    Time::setTimeScale(1.0f);
    scheduleReload();
    AdsManager& ads = AdsManager::instance();
    ads.showAdMobRectangleBannerBottomRight();
    ads.showAdMobRectangleBannerBottomLeft();
}

void GamePlay::Restart() {
    Time::setTimeScale(1.0f);
    level_flow::setCameraFollowing(_camera, false);
    scheduleReload();
    AdsManager& ads = AdsManager::instance();
    ads.showAdMobBannerBottomLeft();
    ads.showAdMobBannerBottomRight();
}

void GamePlay::DelayLoad() { level_flow::reloadCurrentScene(); }

void GamePlay::Levels() { SceneManager::loadScene("LevelSelection"); }

void GamePlay::Home() { SceneManager::loadScene("MainMenu"); }

// Toggles between two modes and stores the number that goes with the one just set: 0 for the
// steering wheel, 1 for touch. These are not the ControlMode values, where SteeringWheel is 2 and
// TouchScreen 0, so the two must not be cast into each other. Any other saved number leaves the
// mode and the setting alone.
void GamePlay::ChangeControl() {
    const int saved = PlayerPrefs::getInt("Control");
    if (saved == 1) {
        SetControlMode(ControlMode::SteeringWheel);
        PlayerPrefs::setInt("Control", 0);
    } else if (saved == 0) {
        SetControlMode(ControlMode::TouchScreen);
        PlayerPrefs::setInt("Control", 1);
    }
}
