#pragma once
// The build's scenes and their build indices.

class Scene;

void buildSplashScene(Scene& scene);
void buildIntroScene(Scene& scene);
void buildMainMenuScene(Scene& scene);
void buildModeSelectionScene(Scene& scene);
void buildLevelSelectionScene(Scene& scene);
void buildLevelSelection2Scene(Scene& scene);
void buildLevelSelection3Scene(Scene& scene);
void buildGamePlayScene(Scene& scene);
void buildGamePlay1Scene(Scene& scene);
void buildGamePlay2Scene(Scene& scene);
void buildGamePlay22Scene(Scene& scene);
void buildGamePlay3Scene(Scene& scene);

// Registers every scene of the game with the running engine.
void registerGameScenes();
