#pragma once
// A piece of an object: data or behaviour. Components belong to their object and die with it.
//
// Every component hears, through the engine hooks below, when it joins and leaves the live
// scene. Engine systems register the components they own from these hooks: a collider joins
// the physics world in onActivated and leaves it in onDeactivated, a mesh renderer joins the
// draw list, an audio source the mixer. Behaviours turn the same hooks into awake / onEnable /
// onDisable. The scene calls them; game code never does.

#include <cstdint>

class GameObject;
class Transform;
struct ObjectId;
namespace engine {
class ComponentLifecycle;
}

class Component {
public:
    Component() = default;
    // A copy (made when an object is copied) is not yet attached to any object.
    Component(const Component&) : owner_(nullptr) {}
    Component& operator=(const Component&) = delete;
    virtual ~Component() = default;

    GameObject& gameObject() const { return *owner_; }
    Transform& transform() const;
    bool attached() const { return owner_ != nullptr; }
    // Its object's id (see platform/object_id.h); only for attached components.
    ObjectId objectId() const;
    // Between onActivated and onDeactivated: its object is active in a live scene.
    bool activeInScene() const { return activeInScene_; }

protected:
    friend class Scene;
    // Engine hooks, in this order over a component's life:
    //   onEnterScene   once, the first time its object is active in a live (fully built) scene
    //   onActivated    each time it becomes active in a live scene (right after onEnterScene)
    //   onDeactivated  each time it stops being active: its object or an ancestor deactivated,
    //                  the scene unloading, or before it is destroyed while active
    //   onDestroyed    once, before it is deleted (after onDeactivated when it was active)
    virtual void onEnterScene() {}
    virtual void onActivated() {}
    virtual void onDeactivated() {}
    virtual void onDestroyed() {}

private:
    friend class GameObject;
    friend class engine::ComponentLifecycle;
    GameObject* owner_ = nullptr;
    bool enteredScene_ = false;  // onEnterScene has run
    bool activeInScene_ = false;
    bool destroyed_ = false;     // onDestroyed has run
};
