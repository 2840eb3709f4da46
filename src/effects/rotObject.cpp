/*
 * Turns the object while the pointer is held, taking the side from the sign of the summed movement
 * and the angle from its size.
 */
#include "effects/rotObject.h"

#include <cmath>

#include "platform/input_axes.h"
#include "platform/transform.h"

namespace {
void turnAboutOwnUp(Transform& transform, float degrees) {
    transform.setLocalRotation(transform.localRotation() * glm::angleAxis(glm::radians(degrees), Vec3(0, 1, 0)));
}
}  // namespace

void rotObject::update() {
    if (Input::mouseButtonPressedThisFrame(0)) {
        f_difX = 0.0f;
        return;
    }
    if (!Input::mouseButtonHeld(0)) return;
    const float x = Input::axis("Mouse X");
    // As f_lastX is stored negated, the difference is a sum: 2 then 3 gives |-2 - 3| = 5 degrees.
    f_difX = std::abs(f_lastX - x);
    if (f_lastX < x) {
        i_direction = 1;
        turnAboutOwnUp(transform(), f_difX);
    }
    if (f_lastX > x) {
        i_direction = -1;
        turnAboutOwnUp(transform(), -f_difX);
    }
    f_lastX = -x;
}
