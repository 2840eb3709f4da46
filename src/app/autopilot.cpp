#include "app/autopilot.h"

#include <algorithm>
#include <cmath>

#include "app/truck_placement.h"
#include "content/level_routes.h"
#include "platform/game_object.h"
#include "platform/physics.h"
#include "platform/scene.h"

namespace {

constexpr float kDegreesForFullLock = 25.0f;
constexpr float kLookAhead = 9.0f;  // metres along the route to steer for
constexpr float kComfortableBraking = 2.5f;  // m/s^2, for the speed it approaches the goal with

// The goal zone's box in its own frame: its trigger's centre and half extents.
struct Zone {
    Vec3 center{0.0f};
    Vec3 halfSize{2.0f};
};

Zone zoneOf(const GameObject& goal) {
    Zone zone;
    if (const Collider* trigger = goal.getComponent<Collider>()) {
        zone.center = trigger->center;
        zone.halfSize = trigger->size * 0.5f;
    }
    return zone;
}

}  // namespace

bool Autopilot::insideGoal(const GameObject& truck, const GameObject& goal) {
    const Zone zone = zoneOf(goal);
    const Vec3 local = goal.transform().inverseTransformPoint(truck.transform().position()) - zone.center;
    return std::abs(local.x) < zone.halfSize.x && std::abs(local.z) < zone.halfSize.z;
}

std::optional<DriverInput> Autopilot::steer(const Scene& scene) const {
    GameObject* truck = findTruck(scene);
    const GameObject* goal = scene.findWithTag("parking");
    if (!truck || !goal) return std::nullopt;
    const auto* controller = truck->getComponent<TruckController>();
    const float speedKmh = controller ? controller->forwardSpeed() * 3.6f : VehicleSpeed::speed;

    DriverInput input;
    if (insideGoal(*truck, *goal)) {
        input.brake = 1.0f;
        return input;
    }
    // Along the level's route where it has one, so the truck keeps to the track; else straight on.
    const Vec3 goalCentre = goal->transform().localToWorld() * glm::vec4(zoneOf(*goal).center, 1.0f);
    const std::optional<LevelRoute> route = currentLevelRoute(scene.name());
    const Vec3 target = route ? route->aheadOf(truck->transform().position(), kLookAhead) : goalCentre;
    const Vec3 ahead = glm::inverse(truck->transform().rotation()) * (target - truck->transform().position());
    const float bearing = glm::degrees(std::atan2(ahead.x, ahead.z));  // positive: to the right
    const Vec3 toGoal = goalCentre - truck->transform().position();
    const float distance = route ? glm::length(Vec2(toGoal.x, toGoal.z)) : std::hypot(ahead.x, ahead.z);
    input.steer = std::clamp(bearing / kDegreesForFullLock, -1.0f, 1.0f);

    float wanted = std::min(kCruiseKmh, std::sqrt(2.0f * kComfortableBraking * distance) * 3.6f);
    if (std::abs(bearing) > 45.0f) wanted = std::min(wanted, kTurningKmh);
    wanted = std::max(wanted, 5.0f);
    const float error = wanted - speedKmh;
    input.throttle = std::clamp(error * 0.3f, 0.0f, 1.0f);
    if (error < -4.0f) input.brake = std::clamp(-error * 0.1f, 0.0f, 1.0f);
    return input;
}
