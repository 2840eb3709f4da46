#include "app/autopilot.h"

#include <algorithm>
#include <utility>
#include <cmath>
#include <string>

#include <glm/geometric.hpp>

#include "app/autopilot_route.h"
#include "app/truck_placement.h"
#include "platform/game_object.h"
#include "platform/physics.h"
#include "platform/scene.h"
#include "platform/time.h"

namespace {

constexpr float kDegreesForFullLock = 25.0f;
constexpr float kComfortableBraking = 1.5f;  // m/s^2, for the speed it approaches the goal with
constexpr float kGoalEntryKmh = 8.0f;
constexpr float kLoadedGoalEntryKmh = 5.0f;
constexpr float kTruckNose = 3.5f;  // metres from the truck's origin to its front
constexpr float kJumpRunUpMetres = 80.0f;
constexpr float kHumpReach = 12.0f;  // metres from a hump's top at which it slows for it
constexpr float kLateralGrip = 2.0f;         // m/s^2 it turns at; half that with cargo aboard
constexpr float kTurnSightMetres = 18.0f;    // how far along the path it reads the turns
constexpr float kFrameSeconds = 1.0f / 60.0f;
// Throttle change per second: a load slides off the back when the pedal goes down at once.
constexpr float kLoadedThrottleRise = 0.5f;
constexpr float kThrottleRise = 2.0f;
// The most it speeds up by, m/s^2: planks slide off a bed pushed harder than this.
constexpr float kLoadedAcceleration = 1.2f;
constexpr float kAcceleration = 3.0f;
constexpr float kGotSomewhereMetres = 1.5f;  // moved this far: not stuck
constexpr float kPushingThrottle = 0.2f;     // the least pedal that counts as trying to move
constexpr float kBackingPedal = 0.7f;        // the brake held at a standstill drives backwards
constexpr float kLoadedBackingPedal = 0.4f;
constexpr float kBackingKmh = 7.0f;          // the pedal comes up above this speed backwards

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

Vec3 zoneCentre(const GameObject& goal) { return goal.transform().localToWorld() * glm::vec4(zoneOf(goal).center, 1.0f); }

float flatDistance(Vec3 a, Vec3 b) { return std::hypot(a.x - b.x, a.z - b.z); }

}  // namespace

Autopilot::Autopilot(const Scene& scene) {
    const GameObject* truck = findTruck(scene);
    const GameObject* goal = scene.findWithTag("parking");
    if (!truck || !goal) return;
    AutopilotRoute route = autopilotRoute(scene, truck->transform().position());
    path_ = std::move(route.path);
    jumps_ = std::move(route.jumps);
    path_.push_back(zoneCentre(*goal));
    measureCorners();
    scene.forEachObject([&](const GameObject& object) {
        if (object.activeInHierarchy() && object.name().find("Hump") != std::string::npos)
            humps_.push_back(object.transform().position());
    });
    const Zone zone = zoneOf(*goal);
    goalReach_ = std::min(zone.halfSize.x, zone.halfSize.z) + kTruckNose;
    loaded_ = cargoAboard(scene, *truck);
}

bool Autopilot::insideGoal(const GameObject& truck, const GameObject& goal) {
    const Zone zone = zoneOf(goal);
    const Vec3 local = goal.transform().inverseTransformPoint(truck.transform().position()) - zone.center;
    return std::abs(local.x) < zone.halfSize.x && std::abs(local.z) < zone.halfSize.z;
}

void Autopilot::followProgress(Vec3 position) {
    // The nearest point a little way on; never back, so a path that passes near itself holds.
    const std::size_t last = std::min(path_.size() - 1, progress_ + 40);
    float best = flatDistance(position, path_[progress_]);
    for (std::size_t i = progress_ + 1; i <= last; ++i) {
        const float distance = flatDistance(position, path_[i]);
        if (distance < best) {
            best = distance;
            progress_ = i;
        }
    }
}

Vec3 Autopilot::pointAhead(Vec3 from, float metres) const {
    Vec3 at = from;
    for (std::size_t i = progress_ + 1; i < path_.size(); ++i) {
        const float step = flatDistance(at, path_[i]);
        if (step >= metres) return at + (path_[i] - at) * (metres / std::max(step, 1e-3f));
        metres -= step;
        at = path_[i];
    }
    return path_.back();
}

void Autopilot::measureCorners() {
    corners_.assign(path_.size(), Corner{});
    for (std::size_t i = 1; i + 1 < path_.size(); ++i) {
        const Vec3 in = path_[i] - path_[i - 1];
        const Vec3 out = path_[i + 1] - path_[i];
        const float a = std::atan2(in.x, in.z);
        const float b = std::atan2(out.x, out.z);
        corners_[i] = {std::abs(std::remainder(b - a, 2.0f * static_cast<float>(M_PI))), std::hypot(out.x, out.z)};
    }
}

float Autopilot::turnAhead(float metres) const {
    float turned = 0.0f;
    float travelled = 0.0f;
    for (std::size_t i = progress_ + 1; i + 1 < path_.size() && travelled < metres; ++i) {
        turned += corners_[i].turn;
        travelled += corners_[i].metresOut;
    }
    return turned;
}

float Autopilot::metresToJump(Vec3 position) const {
    const Vec3 heading = path_[std::min(progress_ + 1, path_.size() - 1)] - path_[progress_];
    for (const Vec3& jump : jumps_) {
        const Vec3 to = jump - position;
        if (to.x * heading.x + to.z * heading.z > 0.0f) return flatDistance(position, jump);
    }
    return -1.0f;
}

bool Autopilot::nearHump(Vec3 position) const {
    for (const Vec3& hump : humps_)
        if (flatDistance(position, hump) < kHumpReach) return true;
    return false;
}

float Autopilot::wantedKmh(const GameObject& truck, float bearingDegrees, float metresToGoal) const {
    const float toJump = metresToJump(truck.transform().position());
    if (toJump >= 0.0f && toJump < kJumpRunUpMetres) return kJumpKmh;
    float wanted = loaded_ ? kLoadedCruiseKmh : kCruiseKmh;
    // A hump taken fast throws the load, or the truck.
    if (nearHump(truck.transform().position())) wanted = std::min(wanted, kHumpKmh);
    // Turns: the speed at which the turn ahead's radius holds the grip it may use.
    const float turned = turnAhead(kTurnSightMetres);
    if (turned > 0.05f) {
        const float radius = kTurnSightMetres / turned;
        const float grip = loaded_ ? kLateralGrip * 0.5f : kLateralGrip;
        wanted = std::min(wanted, std::sqrt(grip * radius) * 3.6f);
    }
    // Downhill the load leans forward and the truck runs on: slower the steeper it is.
    const float pitch = truck.transform().forward().y;  // sine of the climb, negative downhill
    if (pitch < -0.03f) wanted *= std::max(0.5f, 1.0f + pitch * (loaded_ ? 4.0f : 2.0f));
    if (std::abs(bearingDegrees) > 45.0f) wanted = std::min(wanted, kTurningKmh);
    // The goal zone's drag stops the truck within a metre or two: it enters at a crawl, or the
    // load flies off the front.
    const float entry = (loaded_ ? kLoadedGoalEntryKmh : kGoalEntryKmh) / 3.6f;
    const float toEdge = std::max(0.0f, metresToGoal - goalReach_);
    wanted = std::min(wanted, std::sqrt(entry * entry + 2.0f * kComfortableBraking * toEdge) * 3.6f);
    return std::max(wanted, 3.0f);
}

float Autopilot::holdAcceleration(float speed) {
    // A load stays put while the truck speeds up gently: the pedal's ceiling follows the truck's
    // acceleration, smoothed over about a quarter of a second.
    const float measured = (speed - lastSpeed_) / kFrameSeconds;
    lastSpeed_ = speed;
    acceleration_ += (measured - acceleration_) * 0.07f;
    const float most = loaded_ ? kLoadedAcceleration : kAcceleration;
    if (acceleration_ > most)
        ceiling_ = std::max(0.15f, ceiling_ - kFrameSeconds);
    else if (acceleration_ < most * 0.7f)
        ceiling_ = std::min(1.0f, ceiling_ + 0.3f * kFrameSeconds);
    return ceiling_;
}

bool Autopilot::stuck(Vec3 position, float seconds) {
    if (flatDistance(position, anchor_) > kGotSomewhereMetres || throttle_ < kPushingThrottle) {
        anchor_ = position;
        stuckFor_ = 0.0f;
        return false;
    }
    stuckFor_ += seconds;
    return stuckFor_ >= kStuckSeconds;
}

DriverInput Autopilot::backOut(float bearingDegrees, float speedKmh, float seconds) {
    if (backing_ <= 0.0f) {
        // Backing with the wheel to the left swings the nose to the right, towards a way on there;
        // with the way on nearly straight ahead, it keeps swinging the way it did before.
        if (std::abs(bearingDegrees) > 10.0f) lastBackingSteer_ = bearingDegrees > 0.0f ? -1.0f : 1.0f;
        backingSteer_ = lastBackingSteer_;
        backing_ = kBackingSeconds;
    }
    backing_ -= seconds;
    throttle_ = 0.0f;
    stuckFor_ = 0.0f;
    DriverInput input;
    if (speedKmh > -kBackingKmh) input.brake = loaded_ ? kLoadedBackingPedal : kBackingPedal;
    input.steer = backingSteer_;
    return input;
}

const GameObject* Autopilot::goalIn(const Scene& scene) {
    if (goalSeenAt_ != scene.changes()) {
        goal_ = scene.findWithTag("parking");
        goalSeenAt_ = scene.changes();
    }
    return goal_;
}

std::optional<DriverInput> Autopilot::steer(const Scene& scene) {
    GameObject* truck = findTruck(scene);
    const GameObject* goal = goalIn(scene);
    if (!truck || !goal || path_.empty()) return std::nullopt;
    DriverInput input;
    if (insideGoal(*truck, *goal)) {
        throttle_ = 0.0f;
        backing_ = 0.0f;
        input.brake = 1.0f;
        return input;
    }
    const auto* controller = truck->getComponent<TruckController>();
    const float speedKmh = controller ? controller->forwardSpeed() * 3.6f : VehicleSpeed::speed;
    const Vec3 position = truck->transform().position();
    followProgress(position);
    const float seconds = Time::deltaTime();

    const float lookAhead = std::clamp(4.0f + 0.5f * speedKmh / 3.6f * 2.0f, 5.0f, 14.0f);
    const Vec3 target = pointAhead(position, lookAhead);
    const Vec3 ahead = glm::inverse(truck->transform().rotation()) * (target - position);
    const float bearing = glm::degrees(std::atan2(ahead.x, ahead.z));  // positive: to the right
    if (backing_ > 0.0f || stuck(position, seconds)) return backOut(bearing, speedKmh, seconds);
    input.steer = std::clamp(bearing / kDegreesForFullLock, -1.0f, 1.0f);

    const float error = wantedKmh(*truck, bearing, flatDistance(position, path_.back())) - speedKmh;
    const float asked = std::clamp(error * 0.25f, 0.0f, 1.0f);
    const float rise = (loaded_ ? kLoadedThrottleRise : kThrottleRise) * kFrameSeconds;
    throttle_ = std::min({asked, throttle_ + rise, holdAcceleration(speedKmh / 3.6f)});
    input.throttle = throttle_;
    if (error < -3.0f) input.brake = std::clamp(-error * (loaded_ ? 0.05f : 0.1f), 0.0f, 1.0f);
    return input;
}
