/*
 * Runs a scene's coroutines and delayed method calls once game time reaches them. addRoutine and
 * addDelayedCall append entries, stopping and cancelling only set a flag, and runDue skips flagged
 * entries, runs the due ones and then removes what has ended. Coroutine frames are destroyed only
 * in runDue's last step and in clear.
 */
#include "engine/core/scene_schedule.h"

#include <algorithm>
#include <cassert>
#include <cstring>

#include "platform/game_object.h"

namespace engine {

SceneSchedule::SceneSchedule() {
    routines_.reserve(64);
    calls_.reserve(16);
}

SceneSchedule::~SceneSchedule() { clear(); }

void SceneSchedule::clear() {
    for (RoutineSlot& slot : routines_) slot.handle.destroy();
    routines_.clear();
    calls_.clear();
}

void SceneSchedule::addRoutine(Behaviour& owner, Routine::Handle routine) {
    routines_.push_back({&owner, owner.objectId(), routine, false});
    resumeRoutine(routines_.size() - 1);
}

void SceneSchedule::resumeRoutine(std::size_t index) {
    Routine::Handle handle = routines_[index].handle;
    handle.resume();
    // The vector may have grown while the routine ran: look the slot up again.
    if (handle.done()) routines_[index].stopped = true;
}

void SceneSchedule::stopRoutines(const Behaviour& owner) {
    // Only marks the slots, as the caller may be running inside one of these routines and its
    // frame must outlive the call.
    for (RoutineSlot& slot : routines_)
        if (slot.owner == &owner) slot.stopped = true;
}

std::size_t SceneSchedule::runningRoutineCount() const {
    return static_cast<std::size_t>(
        std::count_if(routines_.begin(), routines_.end(), [](const RoutineSlot& slot) { return !slot.stopped; }));
}

void SceneSchedule::addDelayedCall(Behaviour& target, double dueAt, Behaviour::MethodThunk thunk, const void* method,
                                   std::size_t methodSize) {
    assert(methodSize <= Behaviour::kMethodStorage);
    PendingCall& call = calls_.emplace_back();
    call.target = &target;
    call.object = target.objectId();
    call.dueAt = dueAt;
    call.thunk = thunk;
    // Copies the member pointer's bytes, so the caller's own need not outlive this call.
    std::memcpy(call.method, method, methodSize);
    call.cancelled = false;
}

void SceneSchedule::cancelDelayedCalls(const Behaviour& owner) {
    for (PendingCall& pending : calls_)
        if (pending.target == &owner) pending.cancelled = true;
}

bool SceneSchedule::hasDelayedCalls(const Behaviour& owner) const {
    return std::any_of(calls_.begin(), calls_.end(),
                       [&](const PendingCall& pending) { return !pending.cancelled && pending.target == &owner; });
}

void SceneSchedule::runDue(double gameTime, std::uint64_t frame) {
    // Index loops over the counts at the start: what the calls and sequences add waits a frame.
    const std::size_t callCount = calls_.size();
    for (std::size_t i = 0; i < callCount; ++i) {
        if (calls_[i].cancelled || gameTime + kDueTolerance < calls_[i].dueAt) continue;
        // Flagged before the call, so the method can schedule itself again: the new entry lies
        // past callCount and survives the erase below.
        calls_[i].cancelled = true;
        const PendingCall call = calls_[i];  // the vector may grow while it runs
        if (Objects::find(call.object)) call.thunk(call.target, call.method);
    }
    std::erase_if(calls_, [](const PendingCall& pending) { return pending.cancelled; });

    // Counted after the calls have run, so it includes sequences they started; suspendedFrame
    // holds back those that began a WaitForSeconds this frame.
    const std::size_t routineCount = routines_.size();
    for (std::size_t i = 0; i < routineCount; ++i) {
        if (routines_[i].stopped) continue;
        if (!Objects::find(routines_[i].object)) {
            routines_[i].stopped = true;
            continue;
        }
        const Routine::promise_type& promise = routines_[i].handle.promise();
        // With resumeAt 2.0, a game time of 1.9999995 is due, since adding the tolerance gives
        // 2.0000005; 1.99 waits for a later frame.
        if (promise.suspendedFrame >= frame || gameTime + kDueTolerance < promise.resumeAt) continue;
        resumeRoutine(i);
    }
    // Frames are destroyed here, after the loop, when none of the routines resumed above is still
    // running.
    std::erase_if(routines_, [](RoutineSlot& slot) {
        if (!slot.stopped) return false;
        slot.handle.destroy();
        return true;
    });
}

}  // namespace engine
