#pragma once
// The accelerometer's reading in the game's frame. SDL gives m/s² along the device's own axes
// (x right and y up with the phone held upright, z out of the screen), as the push that holds
// the device up: +9.8 along z when it lies flat. The game wants g along the landscape screen's
// axes, pointing the way gravity pulls (platform/input.h: flat is (0, 0, -1), and tilting the
// right edge down makes x grow), whichever way round the phone is held.

#include "platform/math.h"

namespace engine {

// How the screen is turned from the device's upright (portrait) orientation.
enum class ScreenTurn {
    Upright,         // portrait, or a desktop that does not say (the device's axes are the screen's)
    RightSideUp,     // landscape: the device's right side is at the top of the screen
    LeftSideUp,      // landscape, the other way round
    UpsideDown,      // portrait, flipped
};

Vec3 accelerationInScreenFrame(Vec3 deviceMetresPerSecond2, ScreenTurn turn);

}  // namespace engine
