/*
 * Sets full game speed before starting the timed sequence, whose 3-second wait would otherwise
 * stretch with slowed game time.
 */
#include "front/Starscript.h"

#include "platform/scenes.h"
#include "platform/time.h"

namespace {
constexpr float kScreenSeconds = 3.0f;
}  // namespace

void Starscript::onEnable() {
    Time::setTimeScale(1.0f);
    startRoutine(Loading());
}

Routine Starscript::Loading() {
    co_await wait(kScreenSeconds);
    SceneManager::loadScene(sceneName);
}
