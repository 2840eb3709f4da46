#include "content/scene_list.h"

#include "content/level_scene_parts.h"
#include "content/weather_objects.h"
#include "content/wheel_effects.h"
#include "platform/models.h"
#include "platform/scenes.h"

namespace {
void noWeather(Scene&) {}

// A level scene with what every level adds once its course is built, and its weather.
template <void (*build)(Scene&), void (*weather)(Scene&) = noWeather>
void level(Scene& scene) {
    build(scene);
    addMudZoneTyres(scene);
    weather(scene);
}
}  // namespace

void registerGameScenes() {
    // A game with frames to spare (the windowed one, while its menus show) decodes them before a
    // level asks for them.
    Models::decodeAhead(levelModelNames());
    SceneManager::registerScene("Splash", 0, buildSplashScene);
    SceneManager::registerScene("Intro", 1, buildIntroScene);
    SceneManager::registerScene("MainMenu", 2, buildMainMenuScene);
    SceneManager::registerScene("ModeSelection", 3, buildModeSelectionScene);
    SceneManager::registerScene("LevelSelection", 4, buildLevelSelectionScene);
    SceneManager::registerScene("LevelSelection2", 5, buildLevelSelection2Scene);
    SceneManager::registerScene("LevelSelection3", 6, buildLevelSelection3Scene);
    SceneManager::registerScene("GamePlay", 7, level<buildGamePlayScene, addDayNightCycle>);
    SceneManager::registerScene("GamePlay1", 8, level<buildGamePlay1Scene, addDayNightCycle>);
    SceneManager::registerScene("GamePlay2", 9, level<buildGamePlay2Scene, addRepeatingRain>);
    SceneManager::registerScene("GamePlay22", 10, level<buildGamePlay22Scene, addRepeatingRain>);
    SceneManager::registerScene("GamePlay3", 11, level<buildGamePlay3Scene>);
}
