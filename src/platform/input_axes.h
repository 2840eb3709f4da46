#pragma once
// Named axes and the mouse's buttons, for behaviours that fly a camera or turn an object by
// dragging. The window (or the headless runner) feeds them through the same input state as
// everything else.

#include <string_view>

namespace Input {
// "Horizontal": -1 left to 1 right (A D, Left Right, the gamepad's left stick).
// "Vertical": -1 back to 1 forward (S W, Down Up, the left stick).
// "Mouse X", "Mouse Y": how far the mouse (or the first finger down) moved this frame, right and
// up positive, kMouseAxisPerCanvasUnit per canvas unit; 0 in a frame without movement.
// Any other name reads 0.
float axis(std::string_view name);
// One canvas width of movement (1280 units) reads as 64 on "Mouse X".
constexpr float kMouseAxisPerCanvasUnit = 0.05f;

// 0 the primary pointer (the left button, or a finger on a touch screen), 1 right, 2 middle.
bool mouseButtonHeld(int button);
bool mouseButtonPressedThisFrame(int button);  // went down since the last frame
}  // namespace Input
