#include "front/control_mode_setting.h"

#include "platform/log.h"
#include "platform/player_prefs.h"

std::optional<ControlMode> controlModeForSavedInteger(int saved) {
    if (saved == 0) return ControlMode::SteeringWheel;
    if (saved == 1) return ControlMode::TouchScreen;
    return std::nullopt;
}

std::optional<ControlMode> applySavedControlInteger() {
    const std::optional<ControlMode> mode = controlModeForSavedInteger(PlayerPrefs::getInt("Control"));
    if (mode) SetControlMode(*mode);
    return mode;
}

ControlMode applySavedControlText() {
    // Each test reads the key afresh, and the touch buttons are selected before the other two
    // texts are tried, so "Tilt" and "Steering" end on their own mode.
    if (PlayerPrefs::getString("Control") == "Button") {
        SetControlMode(ControlMode::TouchScreen);
        Debug::log("butten");
    }
    SetControlMode(ControlMode::TouchScreen);
    if (PlayerPrefs::getString("Control") == "Tilt") {
        SetControlMode(ControlMode::Gyro);
        Debug::log("tilt");
    }
    if (PlayerPrefs::getString("Control") == "Steering") {
        SetControlMode(ControlMode::SteeringWheel);
        Debug::log("steering");
    }
    return currentControlMode();
}
