#pragma once
// A free-flying camera: the right mouse button held turns the view with the mouse, "Vertical"
// and "Horizontal" fly forwards, backwards and sideways along the view, the left Shift key flies
// fast. Works on the object's local position and rotation; moving follows game time, turning
// does not (the mouse's movement is already per frame).

#include "platform/behaviour.h"
#include "platform/math.h"

class CameraFreeflight : public Behaviour {
public:
    static constexpr float kPitchLimit = 89.5f;  // degrees
    float speedNormal = 10.0f;       // units per second
    float speedFast = 50.0f;         // units per second, left Shift held
    float mouseSensitivityX = 5.0f;  // degrees of yaw per unit of "Mouse X"
    float mouseSensitivityY = 5.0f;  // degrees of pitch per unit of "Mouse Y"

    void update() override;
    float pitch() const { return rotY; }

private:
    float rotY = 0.0f;  // degrees; the object's x angle is its negation
    void fly(Vec3 direction);
};
