#pragma once
// The components of one type on a scene's active objects that are not being destroyed, in the
// order the objects were made (an object's first such component): what the per-frame walks of
// the renderer and the ads look for. The scene is walked again only after it changed, so a warm
// frame pays for its few holders, not for every object.

#include <cstdint>
#include <span>
#include <vector>

#include "platform/game_object.h"
#include "platform/scene.h"

namespace engine {

template <class T>
class LiveComponents {
public:
    // Their fields are read afresh by the caller each frame; only who holds one is kept.
    std::span<T* const> of(const Scene& scene) {
        if (&scene != scene_ || scene.changes() != changes_) gather(scene);
        return found_;
    }

private:
    void gather(const Scene& scene) {
        scene_ = &scene;
        changes_ = scene.changes();
        found_.clear();
        scene.forEachObject([this](GameObject& object) {
            T* component = object.getComponent<T>();
            if (component && !object.pendingDestroy() && object.activeInHierarchy()) found_.push_back(component);
        });
    }

    const Scene* scene_ = nullptr;
    std::uint64_t changes_ = 0;
    std::vector<T*> found_;
};

}  // namespace engine
