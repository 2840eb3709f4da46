#pragma once
// The scene's root objects whose trees hold any UI (an element, a button or a hold area), in root
// order: the walks that paint the UI and keep the banners off it need not go through the world's
// thousands of objects every frame. Found again only after the scene changed (Scene::changes).

#include <span>

class GameObject;
class Scene;

namespace engine {

std::span<GameObject* const> uiRoots(const Scene& scene);

}  // namespace engine
