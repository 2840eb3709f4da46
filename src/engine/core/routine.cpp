#include "platform/routine.h"

#include "engine/core/runtime.h"

void WaitForSeconds::await_suspend(Routine::Handle routine) const noexcept {
    const auto& runtime = engine::Runtime::current();
    routine.promise().resumeAt = runtime.gameTime() + static_cast<double>(seconds);
    routine.promise().suspendedFrame = runtime.frame();
}
