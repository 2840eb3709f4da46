#pragma once
// A component with game logic, built on the component hooks (platform/component.h). The engine
// calls, per behaviour:
//   awake      once, the first time it is active in a live scene and enabled
//   onEnable   each time it becomes active and enabled
//   start      once, at the beginning of the first frame in which it is active and enabled
//   fixedUpdate before every fixed physics step while active, enabled and started (forces,
//              wheel torque: input read this frame acts in this frame's steps)
//   update     every frame while active and enabled
//   lateUpdate every frame after update, timed sequences and delayed calls (cameras)
//   onDisable  each time it stops being active and enabled, and before it is destroyed
//   onTrigger*/onCollisionEnter  after each fixed physics step, for the pairs of that step, while
//              its object is active (enabled or not, so a callback can enable it)
// `enabled` gates awake, onEnable, start, update, lateUpdate and onDisable of this behaviour only;
// the component hooks follow the object. A subclass that overrides a component hook calls
// Behaviour's first.

#include <cstddef>
#include <cstring>
#include <string_view>
#include <type_traits>

#include "platform/component.h"
#include "platform/object_id.h"
#include "platform/routine.h"

class Collider;
struct Collision;

class Behaviour : public Component {
public:
    Behaviour() = default;
    Behaviour(const Behaviour& other) : Component(other), enabled_(other.enabled_) {}
    ~Behaviour() override;

    virtual void awake() {}
    virtual void onEnable() {}
    virtual void start() {}
    // An override does not call Behaviour's: the engine skips behaviours that have none.
    virtual void fixedUpdate() { hasFixedUpdate_ = false; }
    virtual void update() { hasUpdate_ = false; }
    virtual void lateUpdate() { hasLateUpdate_ = false; }
    virtual void onDisable() {}
    virtual void onTriggerEnter(Collider&) {}
    virtual void onTriggerStay(Collider&) {}
    virtual void onTriggerExit(Collider&) {}
    virtual void onCollisionEnter(Collision&) {}

    // Button operations by name; `text` is the argument set on the button (most ignore it).
    // Returns false when this behaviour has no operation of that name.
    virtual bool runOperation(std::string_view name, std::string_view text);

    bool enabled() const { return enabled_; }
    // Runs onEnable / onDisable at once when that changes whether it is active and enabled.
    void setEnabled(bool enabled);
    // Active in the hierarchy and enabled: the engine calls it.
    bool isActiveAndEnabled() const;

    // Starts a timed sequence owned by this behaviour's object; it runs at once up to its first wait.
    void startRoutine(Routine routine);
    // Ends every timed sequence of this behaviour.
    void stopAllRoutines();
    static WaitForSeconds wait(float seconds) { return WaitForSeconds{seconds}; }

    // Calls `method` once, after `seconds` of scaled game time. Pending calls end when the object
    // is destroyed (also by a scene load); deactivating the object does not cancel them.
    template <class T>
    void invoke(void (T::*method)(), float seconds) {
        static_assert(std::is_base_of_v<Behaviour, T>);
        static_assert(sizeof(method) <= kMethodStorage);
        scheduleDelayedCall(seconds, &callStored<T>, &method, sizeof(method));
    }
    void cancelInvokes();
    bool isInvoking() const;

    // How a delayed call is kept: the member pointer's bytes and the function that calls it.
    static constexpr std::size_t kMethodStorage = 2 * sizeof(void*);
    using MethodThunk = void (*)(Behaviour* target, const unsigned char* method);

protected:
    void onActivated() override;
    void onDeactivated() override;
    void onDestroyed() override;

private:
    friend class GameObject;
    friend class Scene;
    template <class T>
    static void callStored(Behaviour* target, const unsigned char* stored) {
        void (T::*method)();
        std::memcpy(&method, stored, sizeof(method));
        (static_cast<T*>(target)->*method)();
    }
    void scheduleDelayedCall(float seconds, MethodThunk thunk, const void* method, std::size_t size);
    // Brings onEnable / onDisable in line with activeInScene() && enabled().
    void syncEnabled();

    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    // Each until the base method runs once.
    bool hasFixedUpdate_ = true;
    bool hasUpdate_ = true;
    bool hasLateUpdate_ = true;
    bool enabledCalled_ = false;  // onEnable ran and onDisable has not yet
};
