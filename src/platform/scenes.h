#pragma once
// The build's scene list and scene loading.

#include <string>
#include <string_view>

class Scene;

using SceneBuilder = void (*)(Scene&);

namespace SceneManager {
// Adds a scene to the build under a fixed build index (0 is the first scene of the game).
void registerScene(std::string name, int buildIndex, SceneBuilder builder);
// Loads at the end of the current frame. An unknown name or index logs an error and keeps the scene.
void loadScene(std::string_view name);
void loadScene(int buildIndex);
Scene& activeScene();
bool hasScene(std::string_view name);
}  // namespace SceneManager
