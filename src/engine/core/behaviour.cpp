/*
 * Turns a behaviour's enabled flag and its place in the active scene into awake, onEnable and
 * onDisable, and passes its routines and delayed calls to the scene's schedule. Changes of either
 * kind end in syncEnabled, which compares the wanted state with the last one announced, kept in
 * enabledCalled_.
 */
#include "platform/behaviour.h"

#include "engine/core/runtime.h"
#include "engine/core/scene_schedule.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/scene.h"

Behaviour::~Behaviour() = default;

bool Behaviour::runOperation(std::string_view, std::string_view) { return false; }

bool Behaviour::isActiveAndEnabled() const { return enabled_ && attached() && gameObject().activeInHierarchy(); }

void Behaviour::setEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    syncEnabled();
}

void Behaviour::onActivated() { syncEnabled(); }

void Behaviour::onDeactivated() {
    // Deactivation ends routines but leaves delayed calls queued; those go in onDestroyed or
    // cancelInvokes. Disabling through setEnabled stops neither.
    gameObject().scene().schedule().stopRoutines(*this);
    syncEnabled();
}

void Behaviour::onDestroyed() {
    engine::SceneSchedule& schedule = gameObject().scene().schedule();
    schedule.stopRoutines(*this);
    schedule.cancelDelayedCalls(*this);
}

void Behaviour::syncEnabled() {
    const bool wanted = enabled_ && activeInScene();
    if (wanted == enabledCalled_) return;
    if (!wanted) {
        // Set before the callback, so a nested syncEnabled sees the new state and doesn't call
        // onDisable twice.
        enabledCalled_ = false;
        onDisable();
        return;
    }
    if (!awoken_) {
        awoken_ = true;
        awake();
        // awake may have disabled or deactivated it, and a nested call may have caught up.
        if (enabledCalled_ || !(enabled_ && activeInScene())) return;
    }
    enabledCalled_ = true;
    onEnable();
}

void Behaviour::startRoutine(Routine routine) {
    // release hands the coroutine over to this function, which must destroy it or pass it to the
    // schedule.
    Routine::Handle handle = routine.release();
    if (!handle) return;
    if (!attached() || !gameObject().activeInHierarchy()) {
        handle.destroy();
        Debug::logError("A timed sequence cannot start on inactive object '" +
                        (attached() ? gameObject().name() : std::string("?")) + "'");
        return;
    }
    gameObject().scene().schedule().addRoutine(*this, handle);
}

void Behaviour::stopAllRoutines() {
    if (attached()) gameObject().scene().schedule().stopRoutines(*this);
}

void Behaviour::scheduleDelayedCall(float seconds, MethodThunk thunk, const void* method, std::size_t size) {
    // Stored as absolute game time: 2 seconds asked for at 10 is due at 12.
    const double dueAt = engine::Runtime::current().gameTime() + static_cast<double>(seconds);
    gameObject().scene().schedule().addDelayedCall(*this, dueAt, thunk, method, size);
}

void Behaviour::cancelInvokes() {
    if (attached()) gameObject().scene().schedule().cancelDelayedCalls(*this);
}

bool Behaviour::isInvoking() const { return attached() && gameObject().scene().schedule().hasDelayedCalls(*this); }
