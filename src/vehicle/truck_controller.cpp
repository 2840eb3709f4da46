#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/game_object.h"
#include "platform/physics.h"
#include "platform/render_settings.h"
#include "platform/surfaces.h"
#include "platform/time.h"
#include "platform/vehicle.h"

namespace {

constexpr float kKmhPerMps = 3.6f;
constexpr float kGravity = 9.81f;
// A torque converter lets the engine rev toward this with the truck held still.
constexpr float kStallRpm = 1500.0f;
// A wheel counts as in a volume when its ground point is within this of the volume's box.
constexpr float kZoneMargin = 0.3f;  // metres
// The anti-lock brakes hold each tyre's braking force to this share of what its grip can carry
// under the load on it at that moment: the wheel keeps turning, just short of locking, so a
// slick tyre (wet ground, mud) stops the truck in a longer distance than a dry one.
constexpr float kAntiLockGripShare = 0.6f;
// Slower than this the truck holds itself with the full brake (no anti-lock at a standstill).
constexpr float kHoldBelow = 0.3f;  // m/s

// The ground a volume stands for: tagged "Mud" or "Water", or a trigger of that surface.
bool wetZone(const Collider& zone, SurfaceKind& surface) {
    const GameObject& object = zone.gameObject();
    if (object.compareTag("Mud")) surface = SurfaceKind::Mud;
    else if (object.compareTag("Water")) surface = SurfaceKind::Water;
    else if (zone.isTrigger && (zone.surface == SurfaceKind::Mud || zone.surface == SurfaceKind::Water)) surface = zone.surface;
    else return false;
    return true;
}

float rpmOfSpeed(float metresPerSecond, float radius) {
    return metresPerSecond / (2.0f * std::numbers::pi_v<float> * radius) * 60.0f;
}

}  // namespace

float TruckController::steerLimit(float speedKmh) const {
    const float aboveWalking = std::max(0.0f, std::abs(speedKmh) - 5.0f);
    return std::max(tuning.minSteerDegrees, tuning.maxSteerDegrees / (1.0f + aboveWalking / tuning.steerHalvingKmh));
}

float TruckController::engineTorque(float rpm) const {
    if (rpm >= tuning.maxRpm) return 0.0f;
    const auto& curve = tuning.torqueCurve;
    const float at = std::clamp((rpm - tuning.idleRpm) / (tuning.maxRpm - tuning.idleRpm), 0.0f, 1.0f) *
                     static_cast<float>(curve.size() - 1);
    const std::size_t below = std::min(static_cast<std::size_t>(at), curve.size() - 2);
    return glm::mix(curve[below], curve[below + 1], at - static_cast<float>(below));
}

void TruckController::fixedUpdate() { physicsStep(Time::fixedDeltaTime); }

void TruckController::onDisable() {
    for (Wheel& wheel : wheels) {
        if (!wheel.collider) continue;
        wheel.collider->motorTorque = 0.0f;
        wheel.collider->brakeTorque = tuning.brakeTorque;
    }
}

void TruckController::update() {
    if (body) VehicleSpeed::speed = glm::length(body->velocity()) * kKmhPerMps;
}

void TruckController::onTriggerEnter(Collider& other) { noteZone(other); }
void TruckController::onTriggerStay(Collider& other) { noteZone(other); }

void TruckController::noteZone(const Collider& zone) {
    SurfaceKind surface = SurfaceKind::Firm;
    if (!wetZone(zone, surface)) return;
    for (std::size_t i = 0; i < wheels.size(); ++i) {
        const WheelCollider* wheel = wheels[i].collider;
        if (!wheel || !wheel->isGrounded() || !zone.contains(wheel->groundPoint(), kZoneMargin)) continue;
        // Mud holds a tyre more than water does, where both are.
        if (!inZone_[i] || surface == SurfaceKind::Mud) zone_[i] = surface;
        inZone_[i] = true;
    }
}

// Each wheel's grip and sinking from the ground under it (the surface table), wet in the rain.
void TruckController::readGround() {
    const float wetness = renderSettings().wetness;
    for (std::size_t i = 0; i < wheels.size(); ++i) {
        WheelCollider* wheel = wheels[i].collider;
        if (!wheel) continue;
        const Collider* under = wheel->isGrounded() ? wheel->groundCollider() : nullptr;
        ground_[i] = inZone_[i] ? zone_[i] : under ? under->surface : SurfaceKind::Firm;
        const SurfaceProperties& surface = surfaceProperties(ground_[i]);
        wheel->grip = tuning.tyreGrip * surface.gripWhen(wetness);
        wheel->sinkDepth = surface.sinkDepth;
    }
    inZone_ = {};  // the volumes are heard again after this step
}

void TruckController::physicsStep(float seconds) {
    if (!body || !body->activeInScene()) return;
    readGround();
    forwardSpeed_ = glm::dot(body->velocity(), transform().forward());
    const DriverInput& input = Driver::input();
    shiftGears(seconds);
    driveWheels(input);
    steerWheels(input.steer, seconds);
    holdRoll();
    resist();
}

void TruckController::shiftGears(float seconds) {
    shiftTimer_ = std::max(0.0f, shiftTimer_ - seconds);
    float wheelRpm = 0.0f;
    int counted = 0;
    for (const Wheel& wheel : wheels) {
        if (!wheel.collider) continue;
        wheelRpm += wheel.collider->isGrounded() ? wheel.collider->rpm()
                                                 : rpmOfSpeed(forwardSpeed_, wheel.collider->radius);
        ++counted;
    }
    if (counted > 0) wheelRpm /= static_cast<float>(counted);

    const auto ratio = [this](int gear) {
        return gear < 0 ? tuning.reverseRatio : tuning.gearRatios[static_cast<std::size_t>(gear - 1)];
    };
    const float drivenRpm = std::abs(wheelRpm) * ratio(gear_) * tuning.finalDrive;
    const int topGear = static_cast<int>(tuning.gearRatios.size());
    if (gear_ > 0 && shiftTimer_ == 0.0f) {
        if (drivenRpm > tuning.upshiftRpm && gear_ < topGear) {
            ++gear_;
            shiftTimer_ = tuning.shiftSeconds;
        } else if (drivenRpm < tuning.downshiftRpm && gear_ > 1) {
            --gear_;
            shiftTimer_ = tuning.shiftSeconds * 0.5f;
        }
    }
    const float wheelsRpm = std::abs(wheelRpm) * ratio(gear_) * tuning.finalDrive;
    engineRpm_ = std::max({tuning.idleRpm, wheelsRpm, tuning.idleRpm + load_ * (kStallRpm - tuning.idleRpm)});
}

void TruckController::driveWheels(const DriverInput& input) {
    const float reverseBelow = tuning.reverseBelowKmh / kKmhPerMps;
    if (gear_ > 0 && input.brake > 0.1f && input.throttle < 0.05f && forwardSpeed_ < reverseBelow) {
        gear_ = -1;
    } else if (gear_ < 0 && input.throttle > 0.05f && forwardSpeed_ > -reverseBelow) {
        gear_ = 1;
    }
    const bool reversing = gear_ < 0;
    const float drivePedal = std::clamp(reversing ? input.brake : input.throttle, 0.0f, 1.0f);
    const float brakePedal = std::clamp(reversing ? input.throttle : input.brake, 0.0f, 1.0f);
    const float ratio = reversing ? tuning.reverseRatio : tuning.gearRatios[static_cast<std::size_t>(gear_ - 1)];

    load_ = shiftTimer_ > 0.0f ? 0.0f : drivePedal;
    float drive = engineTorque(engineRpm_) * load_ * ratio * tuning.finalDrive * tuning.drivelineEfficiency;
    if (reversing) drive = -drive;

    float brake = 0.0f;
    if (brakePedal > 0.0f) {
        brake = tuning.brakeTorque * brakePedal;
        drive = 0.0f;  // Bullet ignores a wheel's brake while it is driven
    } else if (drivePedal < 0.05f) {
        // Pedals up: engine braking, and the truck holds itself once it has all but stopped.
        brake = std::abs(forwardSpeed_) < kHoldBelow ? tuning.brakeTorque : tuning.engineBrakeTorque;
        drive = 0.0f;
    }
    const float perWheel = drive / static_cast<float>(wheels.size());
    const bool rolling = std::abs(forwardSpeed_) >= kHoldBelow;
    for (Wheel& wheel : wheels) {
        if (!wheel.collider) continue;
        wheel.collider->motorTorque = perWheel;
        wheel.collider->brakeTorque = rolling ? std::min(brake, antiLockLimit(*wheel.collider)) : brake;
    }
}

float TruckController::antiLockLimit(const WheelCollider& wheel) {
    return kAntiLockGripShare * wheel.grip * wheel.suspensionForce() * wheel.radius;
}

void TruckController::steerWheels(float steer, float seconds) {
    const float wanted = std::clamp(steer, -1.0f, 1.0f) * steerLimit(forwardSpeed_ * kKmhPerMps);
    const float most = tuning.steerDegreesPerSecond * seconds;
    steerDegrees_ += std::clamp(wanted - steerDegrees_, -most, most);

    // Ackermann: on a turn, the inner wheel steers more so that both roll about one centre.
    const Wheel& frontLeft = wheels[0];
    const Wheel& frontRight = wheels[1];
    const Wheel& rearLeft = wheels[2];
    if (!frontLeft.collider || !frontRight.collider || !rearLeft.collider) return;
    const Vec3 left = frontLeft.collider->transform().localPosition();
    const Vec3 right = frontRight.collider->transform().localPosition();
    const float wheelbase = left.z - rearLeft.collider->transform().localPosition().z;
    const float track = right.x - left.x;
    const float angle = glm::radians(std::abs(steerDegrees_));
    float inner = 0.0f;
    float outer = 0.0f;
    if (angle > 1e-4f && wheelbase > 0.0f) {
        const float radius = wheelbase / std::tan(angle);
        inner = glm::degrees(std::atan(wheelbase / std::max(radius - track * 0.5f, 0.1f)));
        outer = glm::degrees(std::atan(wheelbase / (radius + track * 0.5f)));
    }
    const float sign = steerDegrees_ < 0.0f ? -1.0f : 1.0f;
    for (Wheel& wheel : wheels) {
        if (!wheel.collider) continue;
        if (!wheel.steers) {
            wheel.collider->steerAngle = 0.0f;
            continue;
        }
        const bool onRight = wheel.collider->transform().localPosition().x > 0.0f;
        const bool isInner = (sign > 0.0f) == onRight;
        wheel.collider->steerAngle = sign * (isInner ? inner : outer);
    }
}

void TruckController::holdRoll() {
    const Vec3 up = transform().up();
    for (std::size_t axle = 0; axle + 1 < wheels.size(); axle += 2) {
        WheelCollider* left = wheels[axle].collider;
        WheelCollider* right = wheels[axle + 1].collider;
        if (!left || !right) continue;
        // Positive when the left side is squashed more than the right: push it up, the right down.
        const float force = (right->suspensionLength() - left->suspensionLength()) * tuning.antiRollStiffness;
        if (left->isGrounded()) body->addForceAtPosition(up * force, left->transform().position());
        if (right->isGrounded()) body->addForceAtPosition(up * -force, right->transform().position());
    }
}

void TruckController::resist() {
    const Vec3 velocity = body->velocity();
    const float speed = glm::length(velocity);
    if (speed < 0.05f) return;
    // Each grounded wheel carries a quarter of the weight; soft ground resists it more, and
    // water drags at the truck besides.
    const float firm = surfaceProperties(SurfaceKind::Firm).rollingResistance;
    float rolling = 0.0f;
    float wading = 0.0f;
    for (std::size_t i = 0; i < wheels.size(); ++i) {
        if (!wheels[i].collider || !wheels[i].collider->isGrounded()) continue;
        const SurfaceProperties& surface = surfaceProperties(ground_[i]);
        rolling += tuning.rollingResistance * surface.rollingResistance / firm;
        wading += surface.drag;
    }
    const float quarter = body->mass / static_cast<float>(wheels.size());
    const float resisting = std::min(rolling * quarter * kGravity, speed * body->mass / Time::fixedDeltaTime) +
                            tuning.airDrag * speed * speed + wading * quarter * speed;
    body->addForce(-velocity / speed * resisting);
}
