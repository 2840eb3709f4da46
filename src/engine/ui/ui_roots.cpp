/*
 * Keeps one list per thread, for the scene asked about last, and walks the trees again when the
 * scene's address or its change count differs.
 */
#include "engine/ui/ui_roots.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "platform/game_object.h"
#include "platform/scene.h"
#include "platform/ui.h"

namespace engine {
namespace {

bool holdsUi(const GameObject& object) {
    if (object.getComponent<UiElement>() || object.getComponent<UiButton>() || object.getComponent<UiHoldArea>())
        return true;
    const std::vector<GameObject*>& children = object.children();
    // Stops at the first UI found, at whatever depth.
    return std::any_of(children.begin(), children.end(), [](const GameObject* child) { return holdsUi(*child); });
}

struct Found {
    const Scene* scene = nullptr;
    std::uint64_t changes = 0;
    std::vector<GameObject*> roots;
};

}  // namespace

// The span looks into this thread's list: a later call that searches again, for this scene or
// another, overwrites what it shows.
std::span<GameObject* const> uiRoots(const Scene& scene) {
    static thread_local Found found;
    if (found.scene != &scene || found.changes != scene.changes()) {
        found.scene = &scene;
        found.changes = scene.changes();
        found.roots.clear();
        for (GameObject* root : scene.roots())
            if (holdsUi(*root)) found.roots.push_back(root);
    }
    return found.roots;
}

}  // namespace engine
