#include "effects/TurnInertia.h"

#include <algorithm>
#include <cmath>

#include "platform/input_axes.h"
#include "platform/time.h"
#include "platform/transform.h"

namespace {
constexpr float kStillDegreesPerSecond = 2.0f;  // slower than this, it has come to rest

float wrapped(float degrees) { return std::remainder(degrees, 360.0f); }
}  // namespace

// The object's turn about its own up axis, from its forward in its parent's frame.
float TurnInertia::yaw() const {
    const Vec3 forward = transform().localRotation() * Vec3(0.0f, 0.0f, 1.0f);
    return glm::degrees(std::atan2(forward.x, forward.z));
}

void TurnInertia::start() { lastYaw_ = yaw(); }

void TurnInertia::lateUpdate() {
    const float seconds = Time::deltaTime();
    if (seconds <= 0.0f) return;
    if (Input::mouseButtonHeld(0)) {
        // The drag turns it: follow its rate, smoothed over a couple of frames.
        const float measured = wrapped(yaw() - lastYaw_) / seconds;
        rate_ = std::clamp(0.5f * (rate_ + measured), -mostDegreesPerSecond, mostDegreesPerSecond);
    } else if (rate_ != 0.0f) {
        const float degrees = rate_ * seconds;
        transform().setLocalRotation(transform().localRotation() *
                                     glm::angleAxis(glm::radians(degrees), Vec3(0.0f, 1.0f, 0.0f)));
        rate_ *= std::exp(-seconds / easeSeconds);
        if (std::abs(rate_) < kStillDegreesPerSecond) rate_ = 0.0f;
    }
    lastYaw_ = yaw();
}
