/*
 * Turns button names into a level choice and, after a delay, a scene load. runOperation() looks a
 * name up in its table, and the level methods all lead to chooseLevel(), which swaps the panels,
 * starts the Scene1() timer, records the level and asks for the ads.
 */
#include "front/LevelSelection.h"

#include "front/level_list_steps.h"
#include "front/timed_levels_setting.h"
#include "platform/ads_manager.h"
#include "platform/game_object.h"
#include "platform/operations.h"
#include "platform/scenes.h"

void LevelSelection::start() { level_list::startUp(music); }

bool LevelSelection::runOperation(std::string_view name, std::string_view text) {
    // The strings are the names callers pass in, so their exact spelling matters: levels 1 to 8
    // carry a leading zero, level 9 does not, and "Back" and "back" are separate entries that load
    // different scenes.
    static constexpr Operation<LevelSelection> operations[] = {
        {"Level01", &LevelSelection::Level01}, {"Level02", &LevelSelection::Level02},
        {"Level03", &LevelSelection::Level03}, {"Level04", &LevelSelection::Level04},
        {"Level05", &LevelSelection::Level05}, {"Level06", &LevelSelection::Level06},
        {"Level07", &LevelSelection::Level07}, {"Level08", &LevelSelection::Level08},
        {"Level9", &LevelSelection::Level9},   {"Level10", &LevelSelection::Level10},
        {"Back", &LevelSelection::Back},       {"back", &LevelSelection::back}};
    return runOperationFrom(*this, operations, name, text);
}

void LevelSelection::Level01() { chooseLevel(1); }
void LevelSelection::Level02() { chooseLevel(2); }
void LevelSelection::Level03() { chooseLevel(3); }
void LevelSelection::Level04() { chooseLevel(4); }
void LevelSelection::Level05() { chooseLevel(5); }
void LevelSelection::Level06() { chooseLevel(6); }
void LevelSelection::Level07() { chooseLevel(7); }
void LevelSelection::Level08() { chooseLevel(8); }
void LevelSelection::Level9() { chooseLevel(9); }
void LevelSelection::Level10() { chooseLevel(10); }

void LevelSelection::Back() { SceneManager::loadScene("ModeSelection"); }
void LevelSelection::back() { SceneManager::loadScene("LevelSelection"); }

// No check of its own: a locked level's button is covered by its lock image.
void LevelSelection::chooseLevel(int level) {
    if (levelsPanel) levelsPanel->setActive(false);
    if (loading) loading->setActive(true);
    startRoutine(Scene1());
    // LevelNo is static, so the number outlives this object when the next scene replaces it.
    LevelNo = level;
    AdsManager& ads = AdsManager::instance();
    ads.showAdMobRectangleBannerBottomRight();
    ads.showAdMobRectangleBannerBottomLeft();
    ads.showAdmobInterstitial();
}

Routine LevelSelection::Scene1() {
    co_await wait(5.0f);
    // levelSceneFor() is asked after the wait, so the scene is settled at load time and not at the
    // button press.
    SceneManager::loadScene(levelSceneFor("GamePlay", "GamePlay1"));
}
