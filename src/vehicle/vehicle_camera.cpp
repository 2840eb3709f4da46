#include <algorithm>
#include <cmath>

#include "platform/game_object.h"
#include "platform/physics.h"
#include "platform/render.h"
#include "platform/time.h"
#include "platform/vehicle.h"

namespace {

// On a cargo level the camera rises and backs off by this much, and looks this much higher, so it
// sees down onto the bed and still over the load to the track ahead.
constexpr float kLoadViewRise = 1.0f;  // metres
constexpr float kLoadViewBack = 0.5f;  // metres
constexpr float kLoadLookRise = 0.5f;  // metres
// The look point reaches `lookAhead` at this forward speed.
constexpr float kLookAheadSpeed = 60.0f / 3.6f;  // m/s
// The arm lets out again at this many metres a second once the way is clear.
constexpr float kArmExtendRate = 6.0f;

Vec3 flatForwardOf(const Transform& transform) {
    Vec3 forward = transform.forward();
    forward.y = 0.0f;
    if (glm::length(forward) < 1e-4f) return {0.0f, 0.0f, 1.0f};
    return glm::normalize(forward);
}

float forwardSpeed(const GameObject& target, Vec3 flatForward) {
    const auto* body = target.getComponent<Rigidbody>();
    return body ? glm::dot(body->velocity(), flatForward) : 0.0f;
}

}  // namespace

Vec3 VehicleCamera::pivot() const {
    return target->transform().position() + Vec3(0.0f, lookHeight + (framesLoad ? kLoadLookRise : 0.0f), 0.0f);
}

// How long the arm from `pivot` along `direction` can be before it meets the terrain or a prop.
// Bodies do not stop it: the camera would jerk each time the load shifted.
float VehicleCamera::clearArmLength(Vec3 from, Vec3 direction, float length) const {
    Physics::RaycastHit hit;
    if (!Physics::raycastStatic(from, direction, length, hit)) return length;
    return std::max(hit.distance - kClearance, 0.0f);
}

void VehicleCamera::onDisable() {
    if (auto* camera = gameObject().getComponent<Camera>()) camera->follows = nullptr;
}

void VehicleCamera::lateUpdate() {
    if (auto* camera = gameObject().getComponent<Camera>()) camera->follows = target;
    if (!target) return;
    const Transform& followed = target->transform();
    const Vec3 flatForward = flatForwardOf(followed);
    const float back = distance + (framesLoad ? kLoadViewBack : 0.0f);
    const float up = height + (framesLoad ? kLoadViewRise : 0.0f);
    const Vec3 wanted = followed.position() - flatForward * back + Vec3(0.0f, up, 0.0f);

    // Exponential smoothing that does not depend on the frame rate.
    const float blend = 1.0f - std::exp(-followRate * Time::deltaTime());
    const bool snap = !placed_ || glm::length(wanted - wanted_) > kSnapDistance;
    wanted_ = snap ? wanted : glm::mix(wanted_, wanted, blend);
    const float wantedAhead = lookAhead * std::clamp(forwardSpeed(*target, flatForward) / kLookAheadSpeed, 0.0f, 1.0f);
    ahead_ = snap ? wantedAhead : glm::mix(ahead_, wantedAhead, blend * 0.5f);

    const Vec3 from = pivot();
    const Vec3 arm = wanted_ - from;
    const float fullLength = glm::length(arm);
    const Vec3 direction = fullLength > 1e-4f ? arm / fullLength : Vec3(0.0f, 1.0f, 0.0f);
    const float shortBy = fullLength - clearArmLength(from, direction, fullLength);
    const bool pullIn = snap || shortBy > pulledIn_;
    pulledIn_ = pullIn ? shortBy : std::max(shortBy, pulledIn_ - kArmExtendRate * Time::deltaTime());
    armLength_ = fullLength - pulledIn_;
    placed_ = true;

    Transform& own = transform();
    own.setPosition(from + direction * armLength_);
    const Vec3 look = from + flatForward * ahead_ - own.position();
    if (glm::length(look) > 1e-4f) own.setRotation(glm::quatLookAtLH(glm::normalize(look), Vec3(0, 1, 0)));
}
