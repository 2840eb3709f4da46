/*
 * Runs a timed cargo level by polling a few flags each frame. start() clears the state, places the
 * truck and cargo and launches the countdown; update() then turns a time-out into isFailed and a
 * full progress bar into iscompleted. The first flag taken spends checkCF, and its routine waits
 * before showing a panel. Both outcome flags are static so that other classes, such as Zameen1,
 * can raise them without holding this object.
 */
#include "play/GamePlay1.h"

#include "front/LevelSelection.h"
#include "front/control_mode_setting.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/operations.h"
#include "platform/scene.h"
#include "platform/scenes.h"
#include "platform/time.h"
#include "platform/vehicle.h"
#include "play/LevelStopwatch.h"
#include "play/cargo_levels.h"
#include "play/cargo_progress.h"
#include "play/fail_reason.h"
#include "play/level_countdown.h"
#include "play/level_flow.h"
#include "play/level_time_limits.h"

bool GamePlay1::runOperation(std::string_view name, std::string_view text) {
    static constexpr Operation<GamePlay1> operations[] = {
        {"Pause", &GamePlay1::Pause},     {"Resume", &GamePlay1::Resume}, {"Next", &GamePlay1::Next},
        {"Replay", &GamePlay1::Replay},   {"Restart", &GamePlay1::Restart}, {"Levels", &GamePlay1::Levels},
        {"Home", &GamePlay1::Home}};
    return runOperationFrom(*this, operations, name, text);
}

void GamePlay1::start() {
    Time::setTimeScale(1.0f);
    TimeOver = false;
    playerTag = level_flow::findPlayer(gameObject().scene());
    // Static flags outlive a scene reload; left set, they would end the replayed level in its
    // first update.
    isFailed = false;
    iscompleted = false;
    checkCF = true;
    applySavedControlText();
    // Needs playerTag from above to place the truck, and must precede the countdown, which takes
    // timeLeft by value.
    setUpLevel();
    startRoutine(LevelTimeDisplay(timeLeft));
    level_flow::applyMusicSwitch(music);
}

void GamePlay1::setUpLevel() {
    // Position matters in both lists: a row's root number picks the level object and its
    // CargoGroup value picks the cargo.
    const CargoLevelObjects objects{{Lvl1, Lvl2, Lvl3, Lvl4, Lvl5, Lvl6, Lvl7, Lvl8, Lvl9, Lvl10},
                                    {box, barells, wood, tabels, container, boxx},
                                    playerTag};
    if (applyCargoLevel(gamePlay1CargoLevels(), LevelSelection::LevelNo, objects))
        timeLeft = timedCargoTimeLimit(LevelSelection::LevelNo);
}

Routine GamePlay1::LevelTimeDisplay(int time) { return runLevelCountdown(time, timer, TimeOver); }

void GamePlay1::update() {
    if (TimeOver) {
        isFailed = true;
        fail_reason::note(FailReason::TimeOver);
        Debug::log("Time Over");
    }
    // Failure is tested first, so it wins when both flags are up in one frame. A time-out after
    // completion still sets isFailed, but the spent latch stops it here.
    if (level_flow::takeOutcome(isFailed, checkCF)) startRoutine(GameFailed());
    if (level_flow::takeOutcome(iscompleted, checkCF)) {
        saveFirstCargoLevel(LevelSelection::LevelNo);
        level_flow::setActiveIfAssigned(levelLock, true);
        // Told before GameCompleted starts, so the second that routine waits is not counted in the
        // player's time.
        if (stopwatch) stopwatch->completed(LevelSelection::LevelNo);
        startRoutine(GameCompleted());
    }
    // Comes after the outcome checks, so a bar that fills now is acted on next frame, where a
    // time-out would still win.
    if (advanceCargoBar(healthbar, parkingimage)) iscompleted = true;
}

Routine GamePlay1::GameFailed() {
    co_await wait(level_flow::kFailWaitSeconds);
    level_flow::showOutcomePanel(FailPanel, level_flow::kFailedTimeScale);
}

Routine GamePlay1::GameCompleted() {
    saveCargoCompletionFromLevel2(LevelSelection::LevelNo);
    co_await wait(1.0f);
    level_flow::showOutcomePanel(CompletePanel, level_flow::kCompletedTimeScale);
}

void GamePlay1::Pause() {
    if (level_flow::outcomeBegun(checkCF)) return;
    level_flow::pauseGame(PausePanel);
    level_flow::setCameraFollowing(_camera, false);
}

void GamePlay1::Resume() {
    level_flow::resumeGame(PausePanel);
    level_flow::setCameraFollowing(_camera, true);
}

void GamePlay1::Next() { level_flow::nextLevelOrList(LevelSelection::LevelNo, 9, "LevelSelection"); }

void GamePlay1::Replay() { level_flow::reloadCurrentScene(); }

void GamePlay1::Restart() {
    if (_camera) _camera->setActive(false);
    level_flow::reloadCurrentScene();
    // Still reads _camera after the reload request, so it relies on the scene's objects surviving
    // until this method returns.
    if (_camera)
        if (auto* follow = _camera->getComponent<VehicleCamera>()) follow->setEnabled(false);
}

void GamePlay1::Levels() { SceneManager::loadScene("LevelSelection"); }

void GamePlay1::Home() { SceneManager::loadScene("MainMenu"); }
