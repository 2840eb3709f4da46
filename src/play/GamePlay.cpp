#include "play/GamePlay.h"

#include <algorithm>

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

namespace {

constexpr float kBarFillPerSecond = 0.2f;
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
    static constexpr Operation<GamePlay> operations[] = {
        {"Pause", &GamePlay::Pause},     {"Resume", &GamePlay::Resume},
        {"Next", &GamePlay::Next},       {"Replay", &GamePlay::Replay},
        {"Restart", &GamePlay::Restart}, {"Levels", &GamePlay::Levels},
        {"Home", &GamePlay::Home},       {"ChangeControl", &GamePlay::ChangeControl}};
    return runOperationFrom(*this, operations, name, text);
}

void GamePlay::start() {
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
    if (isFailed && checkCF) {
        checkCF = false;
        startRoutine(GameFailed());
    }
    if (iscompleted && checkCF) {
        checkCF = false;
        if (LevelSelection::LevelNo == 1) {
            PlayerPrefs::setInt("level1", 1);
            Debug::log("unlock");
        }
        startRoutine(GameCompleted());
    }
    if (!healthbar) return;
    if (Detection::NoIdea) {
        healthbar->fillAmount = std::clamp(healthbar->fillAmount + Time::deltaTime() * kBarFillPerSecond, 0.0f, 1.0f);
        if (parkingimage) parkingimage->setActive(true);
    }
    if (healthbar->fillAmount == 1.0f) iscompleted = true;
}

Routine GamePlay::GameFailed() {
    co_await wait(0.5f);
    if (FailPanel) FailPanel->setActive(true);
    Time::setTimeScale(0.001f);
    showTopBannersAndInterstitial();
}

Routine GamePlay::GameCompleted() {
    // Level 1 was saved when the completion was seen; each key is its own literal.
    switch (LevelSelection::LevelNo) {
        case 2: PlayerPrefs::setInt("level2", 1); break;
        case 3: PlayerPrefs::setInt("level3", 1); break;
        case 4: PlayerPrefs::setInt("level4", 1); break;
        case 5: PlayerPrefs::setInt("level5", 1); break;
        case 6: PlayerPrefs::setInt("level6", 1); break;
        case 7: PlayerPrefs::setInt("level7", 1); break;
        case 8: PlayerPrefs::setInt("level8", 1); break;
        case 9: PlayerPrefs::setInt("level9", 1); break;
        case 10: PlayerPrefs::setInt("level10", 1); break;
        default: break;
    }
    co_await wait(1.0f);
    if (CompletePanel) CompletePanel->setActive(true);
    Time::setTimeScale(0.01f);
    showTopBannersAndInterstitial();
}

void GamePlay::setCameraFollowing(bool following) {
    if (!_camera) return;
    auto* camera = _camera->getComponent<VehicleCamera>();
    if (following) {
        if (camera) camera->setEnabled(true);
        _camera->setActive(true);
    } else {
        _camera->setActive(false);
        if (camera) camera->setEnabled(false);
    }
}

void GamePlay::Pause() {
    Time::setTimeScale(0.01f);
    if (PausePanel) PausePanel->setActive(true);
    setCameraFollowing(false);
    showTopBannersAndInterstitial();
}

void GamePlay::Resume() {
    Time::setTimeScale(1.0f);
    if (PausePanel) PausePanel->setActive(false);
    setCameraFollowing(true);
    AdsManager& ads = AdsManager::instance();
    hideIfPresent(ads.bannerViewTopLeft);
    hideIfPresent(ads.bannerViewTopRight);
}

void GamePlay::scheduleReload() {
    if (loadingPanel) loadingPanel->setActive(true);
    invoke(&GamePlay::DelayLoad, kReloadDelaySeconds);
}

void GamePlay::Next() {
    Time::setTimeScale(1.0f);
    if (LevelSelection::LevelNo > 9) {
        SceneManager::loadScene("LevelSelection");
        return;
    }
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
    setCameraFollowing(false);
    scheduleReload();
    AdsManager& ads = AdsManager::instance();
    ads.showAdMobBannerBottomLeft();
    ads.showAdMobBannerBottomRight();
}

void GamePlay::DelayLoad() { SceneManager::loadScene(SceneManager::activeScene().buildIndex()); }

void GamePlay::Levels() { SceneManager::loadScene("LevelSelection"); }

void GamePlay::Home() { SceneManager::loadScene("MainMenu"); }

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
