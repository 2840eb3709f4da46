/*
 * Runs a parking level against the clock, with flags of its own, separate from GamePlay2's.
 * start() applies the course, looks up its time limit and launches the countdown, which reports
 * back only through TimeOver. update() converts that into isFailed and then lets the first raised
 * flag spend checkCF. A completion goes to the stopwatch first and then to the routine that saves
 * it and shows the panel.
 */
#include "play/GamePlay22.h"

#include "front/LevelSelection2.h"
#include "front/control_mode_setting.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/operations.h"
#include "platform/scene.h"
#include "platform/scenes.h"
#include "platform/time.h"
#include "play/LevelStopwatch.h"
#include "play/course_completion.h"
#include "play/course_levels.h"
#include "play/fail_reason.h"
#include "play/level_countdown.h"
#include "play/level_flow.h"
#include "play/level_time_limits.h"

bool GamePlay22::runOperation(std::string_view name, std::string_view text) {
    static constexpr Operation<GamePlay22> operations[] = {
        {"Pause", &GamePlay22::Pause},   {"Resume", &GamePlay22::Resume},   {"Next", &GamePlay22::Next},
        {"Replay", &GamePlay22::Replay}, {"Restart", &GamePlay22::Restart}, {"Levels", &GamePlay22::Levels},
        {"Home", &GamePlay22::Home}};
    return runOperationFrom(*this, operations, name, text);
}

void GamePlay22::start() {
    Time::setTimeScale(1.0f);
    // Cleared before the countdown starts, since update() would take a leftover true as an
    // immediate failure.
    TimeOver = false;
    playerTag = level_flow::findPlayer(gameObject().scene());
    isFailed = false;
    iscompleted = false;
    checkCF = true;
    applySavedControlText();
    const CourseLevelObjects objects{
        {Level1, Level2, Level3, Level4, Level5, Level6, Level7, Level8, Level9, Level10},
        {box, boxx, container, tabels},
        playerTag};
    // The limit is read only for a level the course table knows. Otherwise timeLeft keeps its
    // initial 0, and the countdown is started with that.
    if (applyCourseLevel(parkingLevels(), LevelSelection2::LevelsNo, objects))
        timeLeft = timedParkingTimeLimit(LevelSelection2::LevelsNo);
    startRoutine(LevelTimeDisplay(timeLeft));
    level_flow::applyMusicSwitch(music);
}

// The routine is given this object's TimeOver to set, so the object must live as long as the
// countdown runs.
Routine GamePlay22::LevelTimeDisplay(int time) { return runLevelCountdown(time, timer, TimeOver); }

void GamePlay22::update() {
    // Turned into isFailed before the checks below, so a time-out is acted on in the same frame
    // and beats a completion raised in it.
    if (TimeOver) {
        isFailed = true;
        fail_reason::note(FailReason::TimeOver);
        Debug::log("Time Over");
    }
    if (level_flow::takeOutcome(isFailed, checkCF)) startRoutine(GameFailed());
    if (level_flow::takeOutcome(iscompleted, checkCF)) {
        // Reported in the frame the completion is taken, which keeps the half-second wait before
        // the panel out of the recorded time.
        if (stopwatch) stopwatch->completed(LevelSelection2::LevelsNo);
        startRoutine(GameCompleted());
    }
}

Routine GamePlay22::GameFailed() {
    co_await wait(level_flow::kFailWaitSeconds);
    level_flow::showOutcomePanel(FailPanel, level_flow::kFailedTimeScale);
}

Routine GamePlay22::GameCompleted() {
    // Saved before the wait, so leaving while it runs does not depend on the panel having been
    // shown.
    saveParkingCompletion(LevelSelection2::LevelsNo);
    co_await wait(0.5f);
    level_flow::showOutcomePanel(CompletePanel, level_flow::kCompletedTimeScale);
}

void GamePlay22::Pause() {
    if (level_flow::outcomeBegun(checkCF)) return;
    level_flow::pauseGame(PausePanel);
}

void GamePlay22::Resume() { level_flow::resumeGame(PausePanel); }

void GamePlay22::Next() { level_flow::nextLevelOrList(LevelSelection2::LevelsNo, 9, "LevelSelection2"); }

void GamePlay22::Replay() { level_flow::reloadCurrentScene(); }

void GamePlay22::Restart() { level_flow::reloadCurrentScene(); }

void GamePlay22::Levels() { SceneManager::loadScene("LevelSelection2"); }

void GamePlay22::Home() { SceneManager::loadScene("MainMenu"); }
