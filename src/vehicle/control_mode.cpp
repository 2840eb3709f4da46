#include "platform/vehicle.h"

namespace {
ControlMode activeMode = ControlMode::TouchScreen;
}

void SetControlMode(ControlMode mode) { activeMode = mode; }

ControlMode currentControlMode() { return activeMode; }

const char* controlModeName(ControlMode mode) {
    switch (mode) {
        case ControlMode::TouchScreen: return "TouchScreen";
        case ControlMode::Gyro: return "Gyro";
        case ControlMode::SteeringWheel: return "SteeringWheel";
    }
    return "TouchScreen";
}
