/*
 * Runs a stunt level: start() draws a sky number, applies the chosen course and swaps the sky if
 * that course asks for it, then update() polls the two static outcome flags. The first flag taken
 * spends checkCF, so a crash during the long wait after a completion can no longer fail the level.
 * There is no clock and no cargo here.
 */
#include "play/GamePlay3.h"

#include "front/LevelSelection3.h"
#include "front/control_mode_setting.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/operations.h"
#include "platform/random.h"
#include "platform/scene.h"
#include "platform/scenes.h"
#include "platform/time.h"
#include "play/course_completion.h"
#include "play/course_levels.h"
#include "play/level_flow.h"

namespace {
// Upper bound of the draw, itself excluded: results are 0 to 3, so skyboxes needs four entries to
// cover them all.
constexpr int kSkyChoices = 4;
constexpr float kSprayShowSeconds = 4.0f;
}  // namespace

bool GamePlay3::runOperation(std::string_view name, std::string_view text) {
    static constexpr Operation<GamePlay3> operations[] = {
        {"Pause", &GamePlay3::Pause},   {"Resume", &GamePlay3::Resume},   {"Next", &GamePlay3::Next},
        {"Replay", &GamePlay3::Replay}, {"Restart", &GamePlay3::Restart}, {"Levels", &GamePlay3::Levels},
        {"Home", &GamePlay3::Home}};
    return runOperationFrom(*this, operations, name, text);
}

void GamePlay3::start() {
    Time::setTimeScale(1.0f);
    // Drawn on every start, even when the course keeps the scene's own sky and the number goes
    // unused.
    rendomnmbr = Random::range(0, kSkyChoices);
    playerTag = level_flow::findPlayer(gameObject().scene());
    isFailed = false;
    iscompleted = false;
    checkCF = true;
    applySavedControlText();
    // The empty middle list stands for the cargo groups, as stunt courses carry none.
    const CourseLevelObjects objects{
        {Levels1, Levels2, Levels3, Levels4, Levels5, Levels6, Levels7, Levels8, Levels9, Levels10}, {}, playerTag};
    const CourseLevelRow* row = applyCourseLevel(stuntLevels(), LevelSelection3::LevelssNo, objects);
    // A null row, from a level number the table lacks, leaves the scene's sky alone.
    if (row && row->drawnSky) {
        const auto index = static_cast<std::size_t>(rendomnmbr);
        // With three skyboxes, draws 0 to 2 still work and only 3 lands in the error branch. The
        // cast to an unsigned type would make a negative number fail this test too.
        if (index < skyboxes.size()) {
            gameObject().scene().renderSettings().skybox = skyboxes[index];
        } else {
            Debug::logError("GamePlay3 has fewer than four skyboxes; the level keeps the scene's sky");
        }
    }
    level_flow::applyMusicSwitch(music);
}

void GamePlay3::update() {
    if (level_flow::takeOutcome(isFailed, checkCF)) startRoutine(GameFailed());
    if (level_flow::takeOutcome(iscompleted, checkCF)) startRoutine(GameCompleted());
}

Routine GamePlay3::GameFailed() {
    co_await wait(level_flow::kFailWaitSeconds);
    level_flow::showOutcomePanel(FailPanel, level_flow::kFailedTimeScale);
}

Routine GamePlay3::GameCompleted() {
    saveStuntCompletion(LevelSelection3::LevelssNo);
    // The level runs on at full speed meanwhile: the goal's spray shows and the truck can move.
    co_await wait(kSprayShowSeconds);
    // The time scale is set separately below, so the game changes speed even when no panel is
    // assigned.
    level_flow::setActiveIfAssigned(CompletePanel, true);
    Debug::log("spray");
    Time::setTimeScale(level_flow::kCompletedTimeScale);
}

void GamePlay3::Pause() {
    if (level_flow::outcomeBegun(checkCF)) return;
    level_flow::pauseGame(PausePanel);
}

void GamePlay3::Resume() { level_flow::resumeGame(PausePanel); }

void GamePlay3::Next() { level_flow::nextLevelOrList(LevelSelection3::LevelssNo, 7, "LevelSelection3"); }

void GamePlay3::Replay() { level_flow::reloadCurrentScene(); }

void GamePlay3::Restart() { level_flow::reloadCurrentScene(); }

void GamePlay3::Levels() { SceneManager::loadScene("LevelSelection3"); }

void GamePlay3::Home() { SceneManager::loadScene("MainMenu"); }
