/*
 * Works as a two-step chooser on top of the shared level_list code: a level method passes on the
 * level, and a control method then passes on the control mode and starts Scene1(), which loads the
 * scene after its wait. What sets this list apart is its own static level number, its own progress
 * keys and a single fixed scene.
 */
#include "front/LevelSelection3.h"

#include "front/level_list_steps.h"
#include "platform/operations.h"
#include "platform/scenes.h"

void LevelSelection3::start() { level_list::startUp(music); }

void LevelSelection3::update() {
    // The keys are spelt with a double s, which keeps stunt progress apart from the parking list's
    // "levels1" to "levels9"; dropping one s would tie these locks to parking levels. The number
    // in a key is one below the level it unlocks, so "levelss4" goes with lvl5.
    const level_list::LockRule rules[] = {{"levelss1", lvl2, "2"}, {"levelss2", lvl3, "3"}, {"levelss3", lvl4, {}},
                                          {"levelss4", lvl5, {}},  {"levelss5", lvl6, {}},  {"levelss6", lvl7, {}},
                                          {"levelss7", lvl8, {}},  {"levelss8", lvl9, {}},  {"levelss9", lvl10, {}}};
    level_list::unlockCompleted(rules);
}

bool LevelSelection3::runOperation(std::string_view name, std::string_view text) {
    // Names are matched to methods here, so a new button needs an entry as well as a method. Level
    // 9 is "Level9", without the zero of the first eight.
    static constexpr Operation<LevelSelection3> operations[] = {
        {"Level01", &LevelSelection3::Level01}, {"Level02", &LevelSelection3::Level02},
        {"Level03", &LevelSelection3::Level03}, {"Level04", &LevelSelection3::Level04},
        {"Level05", &LevelSelection3::Level05}, {"Level06", &LevelSelection3::Level06},
        {"Level07", &LevelSelection3::Level07}, {"Level08", &LevelSelection3::Level08},
        {"Level9", &LevelSelection3::Level9},   {"Level10", &LevelSelection3::Level10},
        {"Button", &LevelSelection3::Button},   {"Tilt", &LevelSelection3::Tilt},
        {"Steer", &LevelSelection3::Steer},     {"Back", &LevelSelection3::Back},
        {"back", &LevelSelection3::back}};
    return runOperationFrom(*this, operations, name, text);
}

void LevelSelection3::Level01() { chooseLevel(1); }
void LevelSelection3::Level02() { chooseLevel(2); }
void LevelSelection3::Level03() { chooseLevel(3); }
void LevelSelection3::Level04() { chooseLevel(4); }
void LevelSelection3::Level05() { chooseLevel(5); }
void LevelSelection3::Level06() { chooseLevel(6); }
void LevelSelection3::Level07() { chooseLevel(7); }
void LevelSelection3::Level08() { chooseLevel(8); }
void LevelSelection3::Level9() { chooseLevel(9); }
void LevelSelection3::Level10() { chooseLevel(10); }

void LevelSelection3::Button() { chooseControl("Button"); }
void LevelSelection3::Tilt() { chooseControl("Tilt"); }
void LevelSelection3::Steer() { chooseControl("Steering"); }

void LevelSelection3::Back() { SceneManager::loadScene("ModeSelection"); }
void LevelSelection3::back() { SceneManager::loadScene("LevelSelection3"); }

// No check of its own: a locked level's button is covered by its lock object.
void LevelSelection3::chooseLevel(int level) {
    // The level goes into LevelssNo, not the parking list's LevelsNo, so each list keeps its own
    // choice for the life of the process.
    level_list::chooseLevel(levelsPanel, ControlPanel, LevelssNo, level, "Numberss");
}

void LevelSelection3::chooseControl(std::string_view controlText) {
    level_list::chooseControl(controlText, ControlPanel, loading);
    startRoutine(Scene1());
}

Routine LevelSelection3::Scene1() {
    co_await wait(5.0f);
    // There is one scene for this list, so levelSceneFor() is not asked, unlike in the other two
    // lists.
    SceneManager::loadScene("GamePlay3");
}
