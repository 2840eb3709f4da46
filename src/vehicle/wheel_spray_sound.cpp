/*
 * Plays a looping spray sound at each wheel, louder with road speed and wheelspin while the truck
 * is in mud. Trigger reports push mudUntil_ a little ahead of the clock; update checks it, works
 * out a wanted loudness per wheel and eases the level towards it. start fills sources_ and levels_
 * in the order of wheels and update indexes all three together, so wheels must not change after
 * start.
 */
#include "platform/wheel_spray_sound.h"

#include <algorithm>
#include <cmath>

#include "platform/audio.h"
#include "platform/game_object.h"
#include "platform/physics.h"
#include "platform/time.h"
#include "platform/vehicle.h"
#include "vehicle/sound_pace.h"

namespace {

constexpr float kMinDistance = 2.0f;   // metres
constexpr float kMaxDistance = 30.0f;  // metres
// A mud volume counts for this long after its last report, so one missed physics step (a frame
// with none) does not cut the sound.
constexpr double kMudHoldSeconds = 0.1;
constexpr float kFadeRate = 10.0f;            // per second
constexpr float kSilent = 1e-4f;              // a fading spray this quiet is off
constexpr float kFullSpeedKmh = 45.0f;        // road speed that alone gives full spray
constexpr float kFullSlip = 6.0f;             // m/s of wheelspin that alone gives full spray
constexpr float kMinPitch = 0.85f, kMaxPitch = 1.25f;
constexpr float kPi = 3.14159265f;

bool mudTag(const GameObject& object) { return object.compareTag("Mud") || object.compareTag("truckdrag"); }

// Metres per second the tyre's tread moves against its axle.
float treadSpeed(const WheelCollider& wheel) { return wheel.rpm() * 2.0f * kPi * wheel.radius / 60.0f; }

}  // namespace

// Looks at the volume and its direct children, no deeper.
bool isMudVolume(const GameObject& volume) {
    if (mudTag(volume)) return true;
    return std::any_of(volume.children().begin(), volume.children().end(),
                       [](const GameObject* child) { return mudTag(*child); });
}

// The two shares add up: 22.5 km/h gives 0.5 and 1.5 m/s of slip 0.25, together 0.75.
float sprayLoudness(bool grounded, bool wet, float speedKmh, float slipMetresPerSecond) {
    if (!grounded || !wet) return 0.0f;
    const float fromSpeed = std::fabs(speedKmh) / kFullSpeedKmh;
    const float fromSlip = std::fabs(slipMetresPerSecond) / kFullSlip;
    return std::clamp(fromSpeed + fromSlip, 0.0f, 1.0f);
}

void collectWheels(const GameObject& root, std::vector<WheelCollider*>& out) {
    root.getComponents<WheelCollider>(out);
    for (const GameObject* child : root.children()) collectWheels(*child, out);
}

void WheelSpraySound::start() {
    if (wheels.empty()) collectWheels(gameObject(), wheels);
    // Nulls go before levels_ is sized, so the indexes match and the loop can dereference every
    // wheel.
    std::erase(wheels, nullptr);
    sources_.clear();
    levels_.assign(wheels.size(), 0.0f);
    for (WheelCollider* wheel : wheels) {
        auto& source = wheel->gameObject().addComponent<AudioSource>();
        source.playOnAwake = false;
        source.loop = true;
        source.spatialBlend = 1.0f;
        source.minDistance = kMinDistance;
        source.maxDistance = kMaxDistance;
        source.volume = 0.0f;
        source.clip = clip;
        // Runs silently from the start; update changes only volume and pitch.
        source.play();
        sources_.push_back(&source);
    }
}

void WheelSpraySound::update() {
    const bool inMudNow = inMud();
    const float truckSpeed = VehicleSpeed::speed / 3.6f;
    // The share of the gap closed this frame, whatever the frame rate: about 0.15 at 60 frames a
    // second.
    const float fade = 1.0f - std::exp(-kFadeRate * Time::deltaTime());
    const float pitch = kMinPitch + (kMaxPitch - kMinPitch) * std::min(1.0f, std::fabs(VehicleSpeed::speed) / kFullSpeedKmh);
    for (std::size_t i = 0; i < sources_.size(); ++i) {
        const WheelCollider& wheel = *wheels[i];
        // Negative when a wheel turns slower than the road passes; sprayLoudness takes the size,
        // so a locked, sliding wheel sprays too.
        const float slip = std::fabs(treadSpeed(wheel)) - truckSpeed;
        const float wanted = loudness * sprayLoudness(wheel.isGrounded(), inMudNow, VehicleSpeed::speed, slip);
        levels_[i] += (wanted - levels_[i]) * fade;
        if (wanted == 0.0f && levels_[i] < kSilent) levels_[i] = 0.0f;  // faded out: not ever smaller fractions
        // The pace gain stays out of levels_, so the fade keeps its own place while the game is
        // slowed.
        sources_[i]->volume = levels_[i] * gamePaceGain();
        sources_[i]->pitch = pitch;
    }
}

bool WheelSpraySound::inMud() const { return Time::time() <= mudUntil_; }

void WheelSpraySound::touchedMud(const Collider& other) {
    if (isMudVolume(other.gameObject())) mudUntil_ = Time::time() + kMudHoldSeconds;
}

void WheelSpraySound::onTriggerEnter(Collider& other) { touchedMud(other); }
void WheelSpraySound::onTriggerStay(Collider& other) { touchedMud(other); }
void WheelSpraySound::onTriggerExit(Collider& other) {
    // Ends the hold at once; if another mud volume still touches the truck, its next stay report
    // starts it again.
    if (isMudVolume(other.gameObject())) mudUntil_ = -1.0;
}
