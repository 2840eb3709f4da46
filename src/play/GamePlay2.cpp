/*
 * Runs an untimed parking level, ended only by its two static flags. start() resets them and
 * applies the chosen course, update() polls them, and the first one taken spends checkCF and
 * starts the matching routine. Nothing in this class raises a flag: failure can come from Zameen2
 * when cargo hits the ground, so the flags must be cleared before the first update.
 */
#include "play/GamePlay2.h"

#include "front/LevelSelection2.h"
#include "front/control_mode_setting.h"
#include "platform/game_object.h"
#include "platform/operations.h"
#include "platform/scene.h"
#include "platform/scenes.h"
#include "platform/time.h"
#include "play/course_completion.h"
#include "play/course_levels.h"
#include "play/level_flow.h"

bool GamePlay2::runOperation(std::string_view name, std::string_view text) {
    static constexpr Operation<GamePlay2> operations[] = {
        {"Pause", &GamePlay2::Pause},   {"Resume", &GamePlay2::Resume},   {"Next", &GamePlay2::Next},
        {"Replay", &GamePlay2::Replay}, {"Restart", &GamePlay2::Restart}, {"Levels", &GamePlay2::Levels},
        {"Home", &GamePlay2::Home}};
    return runOperationFrom(*this, operations, name, text);
}

void GamePlay2::start() {
    // Outcome panels leave the time scale changed, so a level entered after one has to put it back
    // to normal speed.
    Time::setTimeScale(1.0f);
    playerTag = level_flow::findPlayer(gameObject().scene());
    isFailed = false;
    iscompleted = false;
    checkCF = true;
    applySavedControlText();
    // The cargo order here differs from GamePlay1's: box, boxx, container, tabels. It has to match
    // what the course rows expect.
    const CourseLevelObjects objects{
        {Level1, Level2, Level3, Level4, Level5, Level6, Level7, Level8, Level9, Level10},
        {box, boxx, container, tabels},
        playerTag};
    applyCourseLevel(parkingLevels(), LevelSelection2::LevelsNo, objects);
    level_flow::applyMusicSwitch(music);
}

void GamePlay2::update() {
    // Checked ahead of completion, so a truck that fails and finishes in the same frame fails.
    if (level_flow::takeOutcome(isFailed, checkCF)) startRoutine(GameFailed());
    if (level_flow::takeOutcome(iscompleted, checkCF)) startRoutine(GameCompleted());
}

Routine GamePlay2::GameFailed() {
    co_await wait(level_flow::kFailWaitSeconds);
    level_flow::showOutcomePanel(FailPanel, level_flow::kFailedTimeScale);
}

Routine GamePlay2::GameCompleted() {
    // Progress is saved ahead of the wait, so it doesn't depend on the panel being reached.
    saveParkingCompletion(LevelSelection2::LevelsNo);
    co_await wait(0.5f);
    level_flow::showOutcomePanel(CompletePanel, level_flow::kCompletedTimeScale);
}

void GamePlay2::Pause() {
    // Once an outcome has been taken, its routine is about to show a panel and set the time scale,
    // so pausing is refused.
    if (level_flow::outcomeBegun(checkCF)) return;
    level_flow::pauseGame(PausePanel);
}

void GamePlay2::Resume() { level_flow::resumeGame(PausePanel); }

void GamePlay2::Next() { level_flow::nextLevelOrList(LevelSelection2::LevelsNo, 9, "LevelSelection2"); }

void GamePlay2::Replay() { level_flow::reloadCurrentScene(); }

void GamePlay2::Restart() { level_flow::reloadCurrentScene(); }

void GamePlay2::Levels() { SceneManager::loadScene("LevelSelection2"); }

void GamePlay2::Home() { SceneManager::loadScene("MainMenu"); }
