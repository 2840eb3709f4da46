#include <cmath>

#include "platform/game_object.h"
#include "platform/time.h"
#include "platform/vehicle.h"

void VehicleCamera::lateUpdate() {
    if (!target) return;
    const Transform& followed = target->transform();
    Vec3 flatForward = followed.forward();
    flatForward.y = 0.0f;
    if (glm::length(flatForward) < 1e-4f) flatForward = Vec3(0, 0, 1);
    flatForward = glm::normalize(flatForward);
    const Vec3 wanted = followed.position() - flatForward * distance + Vec3(0, height, 0);
    // Exponential smoothing that does not depend on the frame rate.
    const float blend = 1.0f - std::exp(-followRate * Time::deltaTime());
    Transform& own = transform();
    const bool snap = !placed_ || glm::length(wanted - own.position()) > kSnapDistance;
    own.setPosition(snap ? wanted : glm::mix(own.position(), wanted, blend));
    placed_ = true;
    const Vec3 look = followed.position() + Vec3(0, 1.2f, 0) - own.position();
    if (glm::length(look) > 1e-4f) own.setRotation(glm::quatLookAtLH(glm::normalize(look), Vec3(0, 1, 0)));
}
