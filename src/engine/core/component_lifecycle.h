#pragma once
// The one place where components join and leave the live scene. Every path that can change
// whether a component is active in a live scene (activation, deactivation, reparenting, adding a
// component, a scene finishing its build, unloading, destroying) asks `sync` to bring each
// component to the state its object now calls for; the hooks of platform/component.h run here
// and nowhere else. Each decision reads the current state, so a hook that activates, deactivates
// or destroys objects while the walk is under way leaves every component consistent.

class Component;
class GameObject;

namespace engine {

class ComponentLifecycle {
public:
    // Active in a live scene: the scene has finished building and is not unloading, the object
    // is active in the hierarchy and is not being torn down.
    static bool belongsActive(const Component& component);
    // Runs onEnterScene / onActivated or onDeactivated when the component's state is stale.
    static void sync(Component& component);
    // sync for every component of the object and of its descendants, parents first.
    static void syncTree(GameObject& object);
    // Deactivates (when active) and runs onDestroyed, once.
    static void destroy(Component& component);
};

}  // namespace engine
