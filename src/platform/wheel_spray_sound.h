#pragma once
// The hiss of mud and water thrown up by the truck's tyres: a looping 3D sound on each wheel,
// heard while the wheel is on the ground in a wet volume, louder the faster the truck goes and
// the more the wheel spins against the ground, and quiet while the game is paused. Sits on the
// truck's body, whose colliders hear the volumes it drives through.

#include <vector>

#include "platform/behaviour.h"

struct AudioClip;
class AudioSource;
class WheelCollider;

class WheelSpraySound : public Behaviour {
public:
    const AudioClip* clip = nullptr;       // a spray loop
    std::vector<WheelCollider*> wheels{};  // assigned in the scene; empty takes the truck's own at start
    float loudness = 0.8f;                 // 0 to 1: the most a wheel is heard

    void start() override;
    void update() override;
    void onTriggerEnter(Collider& other) override;
    void onTriggerStay(Collider& other) override;
    void onTriggerExit(Collider& other) override;

    bool inWet() const;

private:
    void touchedWet(const Collider& other);

    std::vector<AudioSource*> sources_;  // one per wheel, on the wheel's object
    std::vector<float> levels_;          // each wheel's spray, 0 to 1, before the game's pace
    double wetUntil_ = -1.0;             // game time up to which the last wet volume still counts
};

// Volumes that throw spray: tagged "Mud", "Water" or "truckdrag" (the drag zones' mud), or with a
// child so tagged (a pit whose surface is mud or water).
bool isWetVolume(const GameObject& volume);

// How loud one wheel's spray is, 0 to 1: nothing off the ground or out of the wet; in it, it
// grows with the road speed (km/h, either way) and with the wheel's slip against the ground
// (m/s, spinning or locked).
float sprayLoudness(bool grounded, bool wet, float speedKmh, float slipMetresPerSecond);

// The wheels of a vehicle: every wheel collider in `root`'s hierarchy, in hierarchy order.
void collectWheels(const GameObject& root, std::vector<WheelCollider*>& out);
