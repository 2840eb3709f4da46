/*
 * Restores the time scale before starting the timed sequence, because the wait counts game time
 * and would not end at scale 0.
 */
#include "front/Loading.h"

#include "platform/scenes.h"
#include "platform/time.h"

namespace {
constexpr float kSplashSeconds = 5.5f;
constexpr int kNextBuildIndex = 1;  // the scene after the opening one
}  // namespace

void Loading::start() {
    Time::setTimeScale(1.0f);
    startRoutine(wait());
}

Routine Loading::wait() {
    co_await Behaviour::wait(kSplashSeconds);
    SceneManager::loadScene(kNextBuildIndex);
}
