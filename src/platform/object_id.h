#pragma once
// Ids of scene objects that stay safe after the object is gone. Whatever is kept across frames
// (timed sequences, delayed calls, timed destroys, button targets, contact events) names objects
// by id and looks them up before use: a destroyed object's id finds nothing, never a dangling
// pointer, even when its memory is reused by a newer object.

#include <cstddef>
#include <cstdint>

#include "platform/component.h"

class GameObject;

struct ObjectId {
    std::uint32_t index = 0;       // slot in the engine's object table; 0 is "no object"
    std::uint32_t generation = 0;  // bumped each time the slot is reused
    bool isNull() const { return index == 0; }
    friend bool operator==(ObjectId, ObjectId) = default;
};

namespace Objects {
// The live object with that id, or null when it has been destroyed (or the id is null).
GameObject* find(ObjectId id);
}  // namespace Objects

// A component of an object, checked through the object's id: get() is null once the object is
// destroyed. Components live as long as their object, so the object's id covers them.
template <class T>
class ComponentHandle {
public:
    ComponentHandle() = default;
    // Implicit, so `button.target = &behaviour;` reads as a pointer assignment.
    ComponentHandle(T* component) { *this = component; }  // NOLINT(google-explicit-constructor)
    ComponentHandle& operator=(T* component) {
        component_ = component;
        object_ = component && component->attached() ? component->objectId() : ObjectId{};
        return *this;
    }

    T* get() const { return component_ && Objects::find(object_) ? component_ : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    ObjectId objectId() const { return object_; }
    friend bool operator==(const ComponentHandle& handle, std::nullptr_t) { return handle.get() == nullptr; }
    template <class U>
    friend bool operator==(const ComponentHandle& handle, const U* component) {
        return handle.get() == component;
    }

private:
    T* component_ = nullptr;
    ObjectId object_;
};
