/*
 * Writes rotation speed and ground contact straight into a wheel's link_, leaving its suspension
 * and rotation angle as they were.
 */
#include "engine/physics/wheel_reading.h"

#include "platform/physics.h"

namespace engine {

void WheelReading::set(WheelCollider& wheel, float rpm, bool grounded, const Collider* ground, Vec3 groundPoint) {
    wheel.link_.rpm = rpm;
    wheel.link_.grounded = grounded;
    wheel.link_.ground = ground;
    wheel.link_.groundPoint = groundPoint;
}

}  // namespace engine
