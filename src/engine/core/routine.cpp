/*
 * Ties coroutine waits to the runtime's clock and coroutine frames to the kept blocks of
 * routine_frames.
 */
#include "platform/routine.h"

#include "engine/core/routine_frames.h"
#include "engine/core/runtime.h"

void WaitForSeconds::await_suspend(Routine::Handle routine) const noexcept {
    const auto& runtime = engine::Runtime::current();
    routine.promise().resumeAt = runtime.gameTime() + static_cast<double>(seconds);
    // Keeps even a zero-second wait from ending in the frame it began.
    routine.promise().suspendedFrame = runtime.frame();
}

void* Routine::promise_type::operator new(std::size_t size) { return engine::routine_frames::take(size); }

void Routine::promise_type::operator delete(void* frame, std::size_t size) noexcept {
    engine::routine_frames::give(frame, size);
}
