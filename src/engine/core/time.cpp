/*
 * Forwards every call in Time to the engine::Runtime that is current at that moment, so no clock
 * state is kept here and a change of runtime shows at once.
 */
#include "platform/time.h"

#include "engine/core/runtime.h"

namespace Time {
float timeScale() { return engine::Runtime::current().timeScale(); }
void setTimeScale(float scale) { engine::Runtime::current().setTimeScale(scale); }
float deltaTime() { return engine::Runtime::current().deltaTime(); }
float unscaledDeltaTime() { return engine::Runtime::current().unscaledDeltaTime(); }
double time() { return engine::Runtime::current().gameTime(); }
double realtimeSinceStartup() { return engine::Runtime::current().realTime(); }
std::uint64_t frameCount() { return engine::Runtime::current().frame(); }
}  // namespace Time
