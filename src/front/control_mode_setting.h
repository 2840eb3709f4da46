#pragma once
// The saved "Control" key and the control mode it selects. The main menu and the cargo level
// keep an integer (0 steering wheel, 1 touch buttons); the parking and stunt lists keep a text
// ("Button", "Tilt", "Steering") that the other level controllers read.

#include <optional>

#include "platform/vehicle.h"

// 0 selects the steering wheel, 1 the touch buttons; any other integer selects nothing.
std::optional<ControlMode> controlModeForSavedInteger(int saved);

// Reads "Control" as an integer and applies it; returns the mode applied, if any.
std::optional<ControlMode> applySavedControlInteger();

// Reads "Control" as a text and applies it: "Tilt" selects tilt, "Steering" the steering wheel,
// anything else the touch buttons. Logs "butten", "tilt" or "steering" for those three texts.
ControlMode applySavedControlText();
