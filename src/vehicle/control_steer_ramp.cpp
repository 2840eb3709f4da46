#include <algorithm>

#include "platform/control_models.h"

float SteerRamp::step(float target, float seconds) {
    // Toward centre (released, or pressed the other way) is the faster of the two rates.
    const bool outward = target != 0.0f && (value_ == 0.0f || (target > 0.0f) == (value_ > 0.0f));
    const float rate = outward ? kOutwardPerSecond : kReturnPerSecond;
    const float maxStep = rate * seconds;
    value_ += std::clamp(target - value_, -maxStep, maxStep);
    return value_;
}
