/*
 * Forwards scene calls to the current runtime. loadScene only records a request, which the runtime
 * applies after the frame's updates and destroys, so the caller carries on in the old scene until
 * then.
 */
#include "platform/scenes.h"

#include "engine/core/runtime.h"
#include "platform/scene.h"

namespace SceneManager {
void registerScene(std::string name, int buildIndex, SceneBuilder builder) {
    engine::Runtime::current().registerScene(std::move(name), buildIndex, builder);
}
void loadScene(std::string_view name) { engine::Runtime::current().requestLoad(name); }
void loadScene(int buildIndex) { engine::Runtime::current().requestLoad(buildIndex); }
Scene& activeScene() { return engine::Runtime::current().scene(); }
bool hasScene(std::string_view name) { return engine::Runtime::current().findScene(name) != nullptr; }
}  // namespace SceneManager
