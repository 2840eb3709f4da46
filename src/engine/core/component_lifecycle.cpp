#include "engine/core/component_lifecycle.h"

#include "platform/game_object.h"
#include "platform/scene.h"

namespace engine {

bool ComponentLifecycle::belongsActive(const Component& component) {
    if (!component.attached() || component.destroyed_) return false;
    const GameObject& object = component.gameObject();
    return object.scene().live() && !object.tornDown_ && object.activeInHierarchy();
}

void ComponentLifecycle::sync(Component& component) {
    const bool wanted = belongsActive(component);
    if (wanted == component.activeInScene_) return;
    if (!wanted) {
        component.activeInScene_ = false;
        component.onDeactivated();
        return;
    }
    if (!component.enteredScene_) {
        component.enteredScene_ = true;
        component.onEnterScene();
        // The hook may have changed the object's state, and a nested sync may have caught up.
        if (component.activeInScene_ || !belongsActive(component)) return;
    }
    component.activeInScene_ = true;
    component.onActivated();
}

void ComponentLifecycle::syncTree(GameObject& object) {
    // Index loops: a hook may add components or children while we walk.
    for (std::size_t i = 0; i < object.components_.size(); ++i) sync(*object.components_[i].component);
    for (std::size_t i = 0; i < object.children_.size(); ++i) syncTree(*object.children_[i]);
}

void ComponentLifecycle::destroy(Component& component) {
    if (component.destroyed_) return;
    component.destroyed_ = true;
    sync(component);
    component.onDestroyed();
}

}  // namespace engine
