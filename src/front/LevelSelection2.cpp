/*
 * Takes the player through two steps: a level method passes its number to the shared level_list
 * code, then a control method passes on the control mode and starts the timer that loads the
 * scene. A level button alone never starts the timer. Separately, update() hands the lock rules to
 * the shared code on each call.
 */
#include "front/LevelSelection2.h"

#include "front/level_list_steps.h"
#include "front/timed_levels_setting.h"
#include "platform/operations.h"
#include "platform/scenes.h"

void LevelSelection2::start() { level_list::startUp(music); }

void LevelSelection2::update() {
    // Each rule pairs the progress key of level N with the lock of level N + 1: "levels1" goes
    // with lv2 and "levels9" with lv10. Level 1 has no lock and so no rule. The table is filled
    // from this object's members, so it cannot be a static constant as the operations table is.
    const level_list::LockRule rules[] = {{"levels1", lv2, "2"}, {"levels2", lv3, "3"}, {"levels3", lv4, {}},
                                          {"levels4", lv5, {}},  {"levels5", lv6, {}},  {"levels6", lv7, {}},
                                          {"levels7", lv8, {}},  {"levels8", lv9, {}},  {"levels9", lv10, {}}};
    level_list::unlockCompleted(rules);
}

bool LevelSelection2::runOperation(std::string_view name, std::string_view text) {
    static constexpr Operation<LevelSelection2> operations[] = {
        {"Level01", &LevelSelection2::Level01}, {"Level02", &LevelSelection2::Level02},
        {"Level03", &LevelSelection2::Level03}, {"Level04", &LevelSelection2::Level04},
        {"Level05", &LevelSelection2::Level05}, {"Level06", &LevelSelection2::Level06},
        {"Level07", &LevelSelection2::Level07}, {"Level08", &LevelSelection2::Level08},
        {"Level9", &LevelSelection2::Level9},   {"Level10", &LevelSelection2::Level10},
        {"Button", &LevelSelection2::Button},   {"Tilt", &LevelSelection2::Tilt},
        {"Steer", &LevelSelection2::Steer},     {"Back", &LevelSelection2::Back},
        {"back", &LevelSelection2::back}};
    return runOperationFrom(*this, operations, name, text);
}

void LevelSelection2::Level01() { chooseLevel(1); }
void LevelSelection2::Level02() { chooseLevel(2); }
void LevelSelection2::Level03() { chooseLevel(3); }
void LevelSelection2::Level04() { chooseLevel(4); }
void LevelSelection2::Level05() { chooseLevel(5); }
void LevelSelection2::Level06() { chooseLevel(6); }
void LevelSelection2::Level07() { chooseLevel(7); }
void LevelSelection2::Level08() { chooseLevel(8); }
void LevelSelection2::Level9() { chooseLevel(9); }
void LevelSelection2::Level10() { chooseLevel(10); }

void LevelSelection2::Button() { chooseControl("Button"); }
void LevelSelection2::Tilt() { chooseControl("Tilt"); }
// The operation is named "Steer", but the text handed on is "Steering"; for the other two controls
// both are the same.
void LevelSelection2::Steer() { chooseControl("Steering"); }

void LevelSelection2::Back() { SceneManager::loadScene("ModeSelection"); }
void LevelSelection2::back() { SceneManager::loadScene("LevelSelection2"); }

// No check of its own: a locked level's button is covered by its lock object.
void LevelSelection2::chooseLevel(int level) {
    // "Numbers" belongs to this list alone, since the stunt list passes "Numberss" to the same
    // function.
    level_list::chooseLevel(levelsPanel, ControlPanel, LevelsNo, level, "Numbers");
}

void LevelSelection2::chooseControl(std::string_view controlText) {
    level_list::chooseControl(controlText, ControlPanel, loading);
    // The 5 s count from the control choice, however long the player took over it.
    startRoutine(Scene1());
}

Routine LevelSelection2::Scene1() {
    co_await wait(5.0f);
    SceneManager::loadScene(levelSceneFor("GamePlay2", "GamePlay22"));
}
