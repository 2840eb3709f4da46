#pragma once
// Input as the game and the vehicle package read it. The window (or the headless runner) feeds
// events in; pointers go to the UI's hit test first and reach the game only when no element
// takes them. Keys, gamepad and the accelerometer are states, read at any time in a frame.

#include <cstdint>
#include <span>

#include "platform/math.h"

enum class Key : std::uint8_t {
    Up, Down, Left, Right, W, A, S, D, Space, Escape, Enter, Backspace, F3, F11, LeftShift, F, Count
};
enum class PadButton : std::uint8_t { A, B, X, Y, Back, Start, LeftShoulder, RightShoulder, Count };
enum class PadAxis : std::uint8_t { LeftX, LeftY, RightX, RightY, LeftTrigger, RightTrigger, Count };

// A finger or the mouse (id 0). Canvas coordinates: the 1280x720 reference canvas, y up from the
// bottom-left corner, as UiRect uses.
struct Pointer {
    int id = 0;
    Vec2 position{0.0f};       // canvas units, now
    Vec2 downPosition{0.0f};   // canvas units, where it went down
    bool takenByUi = false;    // the UI hit test took it when it went down
};

namespace Input {
bool keyHeld(Key key);
bool keyPressedThisFrame(Key key);
float padAxis(PadAxis axis);  // sticks -1 to 1 (y up is positive), triggers 0 to 1
bool padButtonHeld(PadButton button);
bool padConnected();
// Device acceleration in g in the phone's frame held in landscape: x to the right, y up the
// screen, z out of it. Flat on a table: (0, 0, -1). Tilted right: x grows.
Vec3 acceleration();
// False on a desktop without a tilt sensor, where the window makes the acceleration from the
// mouse's position across it (its centre is level).
bool tiltSensor();
// Pointers that are down now, in the order they went down.
std::span<const Pointer> pointers();
const Pointer* pointer(int id);
}  // namespace Input
