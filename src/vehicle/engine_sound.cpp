#include "platform/engine_sound.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/audio.h"
#include "platform/game_object.h"
#include "platform/physics.h"
#include "platform/time.h"
#include "platform/vehicle.h"
#include "platform/wheel_spray_sound.h"
#include "vehicle/sound_pace.h"

namespace {

constexpr std::array<float, 5> kGearTopSpeeds{16.0f, 30.0f, 48.0f, 70.0f, 100.0f};  // km/h at redline
constexpr float kShiftDrop = 0.45f;    // after an upshift the revolutions fall to this share of the range
constexpr float kFreeRevShare = 0.4f;  // how far the throttle alone revs a standing engine
constexpr float kRevRate = 7.0f;       // per second: how quickly the note follows the gearbox model
// The truck's own revolutions are already smooth; following them quickly only hides the odd jump.
constexpr float kTruckFollowRate = 20.0f;  // per second
constexpr float kMinDistance = 3.0f;   // metres
constexpr float kMaxDistance = 70.0f;  // metres

}  // namespace

float engineRevolutions(float speedKmh, float throttle, float idleRpm, float redlineRpm) {
    const float speed = std::fabs(speedKmh);
    const float range = redlineRpm - idleRpm;
    float fromRoad = redlineRpm;
    float gearBottom = 0.0f;
    for (std::size_t gear = 0; gear < kGearTopSpeeds.size(); ++gear) {
        const float top = kGearTopSpeeds[gear];
        if (speed <= top) {
            const float start = gear == 0 ? idleRpm : idleRpm + kShiftDrop * range;
            fromRoad = start + (redlineRpm - start) * (speed - gearBottom) / (top - gearBottom);
            break;
        }
        gearBottom = top;
    }
    const float freeRev = idleRpm + kFreeRevShare * range * std::clamp(throttle, 0.0f, 1.0f);
    return std::clamp(std::max(fromRoad, freeRev), idleRpm, redlineRpm);
}

float rollingSpeedKmh(float rpm, float radius) {
    constexpr float kPi = 3.14159265f;
    return std::fabs(rpm) * 2.0f * kPi * radius / 60.0f * 3.6f;
}

// The fastest-turning grounded wheel sets the engine's pace, as an open differential lets the
// wheel with least grip spin; with no wheel on the ground, the road speed.
float EngineSound::drivenSpeedKmh() const {
    float fastest = -1.0f;
    for (const WheelCollider* wheel : wheels)
        if (wheel->isGrounded()) fastest = std::max(fastest, rollingSpeedKmh(wheel->rpm(), wheel->radius));
    return fastest >= 0.0f ? fastest : VehicleSpeed::speed;
}

AudioSource& EngineSound::addLoop(const AudioClip* loop) {
    auto& source = gameObject().addComponent<AudioSource>();
    source.playOnAwake = false;
    source.loop = true;
    source.spatialBlend = 1.0f;
    source.minDistance = kMinDistance;
    source.maxDistance = kMaxDistance;
    source.clip = loop;
    source.play();
    return source;
}

void EngineSound::start() {
    truck_ = gameObject().getComponent<TruckController>();
    if (wheels.empty()) collectWheels(gameObject(), wheels);
    std::erase(wheels, nullptr);
    source_ = &addLoop(clip);
    source_->volume = idleVolume;
    if (highClip) {
        highSource_ = &addLoop(highClip);
        highSource_->volume = 0.0f;
    }
    rpm_ = truck_ ? truck_->engineRpm() : idleRpm;
}

float EngineSound::wantedRpm(float throttle) const {
    if (truck_ && truck_->isActiveAndEnabled()) return truck_->engineRpm();
    return engineRevolutions(drivenSpeedKmh(), throttle, idleRpm, redlineRpm);
}

float EngineSound::highShare() const {
    if (!highSource_ || highRpm <= idleRpm) return 0.0f;
    const float x = std::clamp((rpm_ - idleRpm) / (highRpm - idleRpm), 0.0f, 1.0f);
    return x * x * (3.0f - 2.0f * x);
}

void EngineSound::update() {
    if (!source_) return;
    const float throttle = truck_ ? truck_->engineLoad() : std::max(Driver::input().throttle, Driver::input().brake);
    const float rate = truck_ && truck_->isActiveAndEnabled() ? kTruckFollowRate : kRevRate;
    rpm_ += (wantedRpm(throttle) - rpm_) * (1.0f - std::exp(-rate * Time::deltaTime()));
    const float volume = std::min(1.0f, idleVolume + fullThrottleBoost * throttle) * gamePaceGain();
    // Equal power across the cross-fade, so the note keeps its loudness as the loops trade places.
    constexpr float kQuarterTurn = 1.5707963f;
    const float share = highShare();
    source_->pitch = rpm_ / idleRpm;
    source_->volume = volume * std::cos(share * kQuarterTurn);
    if (highSource_) {
        highSource_->pitch = rpm_ / highRpm;
        highSource_->volume = volume * std::sin(share * kQuarterTurn);
    }
}
