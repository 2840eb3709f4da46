#include "content/scene_list.h"

#include "platform/scenes.h"

void registerGameScenes() {
    SceneManager::registerScene("Splash", 0, buildSplashScene);
    SceneManager::registerScene("Intro", 1, buildIntroScene);
    SceneManager::registerScene("MainMenu", 2, buildMainMenuScene);
    SceneManager::registerScene("ModeSelection", 3, buildModeSelectionScene);
    SceneManager::registerScene("LevelSelection", 4, buildLevelSelectionScene);
    SceneManager::registerScene("LevelSelection2", 5, buildLevelSelection2Scene);
    SceneManager::registerScene("LevelSelection3", 6, buildLevelSelection3Scene);
    SceneManager::registerScene("GamePlay", 7, buildGamePlayScene);
    SceneManager::registerScene("GamePlay1", 8, buildGamePlay1Scene);
    SceneManager::registerScene("GamePlay2", 9, buildGamePlay2Scene);
    SceneManager::registerScene("GamePlay22", 10, buildGamePlay22Scene);
    SceneManager::registerScene("GamePlay3", 11, buildGamePlay3Scene);
}
