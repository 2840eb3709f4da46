/*
 * Turns a raised outcome flag into a one-time event and moves the game between running, paused,
 * ended and reloaded. An ending starts with takeOutcome and finishes with showOutcomePanel. Latch
 * and level number belong to the caller and are changed through references, while the time scale
 * is global and stays as set until another call changes it.
 */
#include "play/level_flow.h"

#include "front/MainMenu.h"
#include "platform/game_object.h"
#include "platform/scene.h"
#include "platform/scenes.h"
#include "platform/time.h"
#include "platform/ui.h"
#include "platform/vehicle.h"

namespace level_flow {

namespace {

// The overlay's buttons that only mean something while the level plays.
constexpr const char* kPlayingOnlyOperations[] = {"Pause", "ChangeControl"};

// A button that is not found is skipped.
void hidePlayingOnlyButtons() {
    for (const char* operation : kPlayingOnlyOperations)
        if (UiButton* button = Ui::findButton(operation, true)) button->gameObject().setActive(false);
}

}  // namespace

bool takeOutcome(bool flag, bool& checkCF) {
    if (!flag || !checkCF) return false;
    // When a fail and a complete flag are up together and share this latch, the one asked about
    // first wins and the other is refused.
    checkCF = false;
    hidePlayingOnlyButtons();
    return true;
}

void setActiveIfAssigned(GameObject* object, bool active) {
    if (object) object->setActive(active);
}

void showOutcomePanel(GameObject* panel, float timeScale) {
    setActiveIfAssigned(panel, true);
    Time::setTimeScale(timeScale);
}

void pauseGame(GameObject* pausePanel) {
    Time::setTimeScale(kPausedTimeScale);
    setActiveIfAssigned(pausePanel, true);
}

void resumeGame(GameObject* pausePanel) {
    Time::setTimeScale(1.0f);
    setActiveIfAssigned(pausePanel, false);
}

// The VehicleCamera is optional; without it only the object is switched.
void setCameraFollowing(GameObject* camera, bool following) {
    if (!camera) return;
    auto* follow = camera->getComponent<VehicleCamera>();
    if (following) {
        if (follow) follow->setEnabled(true);
        camera->setActive(true);
    } else {
        camera->setActive(false);
        if (follow) follow->setEnabled(false);
    }
}

void reloadCurrentScene() { SceneManager::loadScene(SceneManager::activeScene().buildIndex()); }

void nextLevelOrList(int& levelNumber, int bound, std::string_view listScene) {
    // With a bound of 8, level 8 becomes 9 and the scene reloads, while level 9 opens the list and
    // keeps its number.
    if (levelNumber > bound) {
        SceneManager::loadScene(listScene);
        return;
    }
    // Raised before the load is requested, so the reloaded scene can only find the new number.
    ++levelNumber;
    reloadCurrentScene();
}

GameObject* findPlayer(const Scene& scene) { return scene.findWithTag("Player"); }

void applyMusicSwitch(GameObject* music) { setActiveIfAssigned(music, MainMenu::musicCheck); }

}  // namespace level_flow
