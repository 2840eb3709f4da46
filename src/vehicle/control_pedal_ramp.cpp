#include <algorithm>

#include "platform/control_models.h"

float PedalRamp::step(float target, float seconds) {
    target = std::clamp(target, 0.0f, 1.0f);
    // A foot on the pedal already presses it lightly: enough that the truck answers in the frame
    // the key goes down (the truck ignores a pedal below 0.05).
    value_ = std::max(value_, std::min(target, kLightestPedalPress));
    const float maxStep = kPerSecond * seconds;
    value_ += std::clamp(target - value_, -maxStep, maxStep);
    return value_;
}

float pedalPress(float fractionUp) {
    return kLightestPedalPress + (1.0f - kLightestPedalPress) * std::clamp(fractionUp, 0.0f, 1.0f);
}
