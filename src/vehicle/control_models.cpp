#include <algorithm>
#include <cmath>

#include "platform/control_models.h"

namespace {

float pressed(bool on) { return on ? 1.0f : 0.0f; }

// The stick's rest wobble reads as nothing; past it, the stick still reaches full lock.
float stickSteer(float stickX) {
    const float magnitude = std::abs(stickX);
    if (magnitude <= ControlModels::kStickDeadZone) return 0.0f;
    const float amount =
        std::min(1.0f, (magnitude - ControlModels::kStickDeadZone) / (1.0f - ControlModels::kStickDeadZone));
    return stickX < 0.0f ? -amount : amount;
}

float stronger(float a, float b) { return std::abs(b) > std::abs(a) ? b : a; }

}  // namespace

DriverInput ControlModels::step(ControlMode mode, const ControlSnapshot& in, float seconds) {
    // Every mode: the keyboard, the gamepad and the on-screen pedals.
    DriverInput out;
    const float rampedGas = throttle_.step(std::max({pressed(in.keyThrottle), pressed(in.padA), in.gasPressed}), seconds);
    const float rampedBrake = brake_.step(std::max({pressed(in.keyBrake), pressed(in.padB), in.brakePressed}), seconds);
    out.throttle = std::max(rampedGas, std::clamp(in.padRightTrigger, 0.0f, 1.0f));
    out.brake = std::max(rampedBrake, std::clamp(in.padLeftTrigger, 0.0f, 1.0f));

    bool left = in.keyLeft;
    bool right = in.keyRight;
    float modeSteer = 0.0f;
    switch (mode) {
        case ControlMode::TouchScreen:
            left = left || in.leftHeld;
            right = right || in.rightHeld;
            break;
        case ControlMode::Gyro: modeSteer = tilt_.steer(in).value_or(0.0f); break;
        case ControlMode::SteeringWheel: break;
    }
    // The wheel springs back in every mode, so it is centred when its mode comes back.
    const float wheelSteer =
        wheel_.step(mode == ControlMode::SteeringWheel && in.wheelHeld, in.wheelPointer, seconds, in.wheelDownPointer);
    if (mode == ControlMode::SteeringWheel) modeSteer = wheelSteer;

    const float keySteer = digitalSteer_.step(pressed(right) - pressed(left), seconds);
    out.steer = stronger(stronger(keySteer, stickSteer(in.padStickX)), modeSteer);
    return out;
}
