/*
 * Turns the view first and then moves along the resulting rotation, so a turn and a flight in the
 * same frame agree.
 */
#include "environment/CameraFreeflight.h"

#include <algorithm>

#include "platform/input.h"
#include "platform/input_axes.h"
#include "platform/time.h"
#include "platform/transform.h"

void CameraFreeflight::update() {
    Transform& t = transform();
    if (Input::mouseButtonHeld(1)) {
        const float yaw = t.localEulerAngles().y + Input::axis("Mouse X") * mouseSensitivityX;
        // The clamp works on the stored pitch, not on angles read back: from 89 degrees, 3 more
        // stops at 89.5, short of straight up.
        rotY = std::clamp(rotY + Input::axis("Mouse Y") * mouseSensitivityY, -kPitchLimit, kPitchLimit);
        t.setLocalEulerAngles({-rotY, yaw, 0.0f});
    }
    const float forward = Input::axis("Vertical");
    const float strafe = Input::axis("Horizontal");
    if (forward != 0.0f) fly({0.0f, 0.0f, forward});
    if (strafe != 0.0f) fly({strafe, 0.0f, 0.0f});
}

void CameraFreeflight::fly(Vec3 direction) {
    const float speed = Input::keyHeld(Key::LeftShift) ? speedFast : speedNormal;
    Transform& t = transform();
    t.setLocalPosition(t.localPosition() + t.localRotation() * (direction * speed * Time::deltaTime()));
}
