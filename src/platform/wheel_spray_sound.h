#pragma once
// The hiss of mud thrown up by the truck's tyres: a looping 3D sound on each wheel, heard while
// the wheel is on the ground in a mud volume, louder the faster the truck goes and the more the
// wheel spins against the ground, and quiet while the game is paused. Sits on the truck's body,
// whose colliders hear the volumes it drives through. Water is not its own: each wheel's splash
// in "Water" volumes is the wheel's own spray behaviour, so a wheel is heard once.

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

    bool inMud() const;

private:
    void touchedMud(const Collider& other);

    std::vector<AudioSource*> sources_;  // one per wheel, on the wheel's object
    std::vector<float> levels_;          // each wheel's spray, 0 to 1, before the game's pace
    double mudUntil_ = -1.0;             // game time up to which the last mud volume still counts
};

// Volumes whose mud the tyres throw: tagged "Mud" or "truckdrag" (the drag zones' mud), or with a
// child so tagged (a pit whose surface is mud).
bool isMudVolume(const GameObject& volume);

// How loud one wheel's spray is, 0 to 1: nothing off the ground or out of the mud; in it, it
// grows with the road speed (km/h, either way) and with the wheel's slip against the ground
// (m/s, spinning or locked).
float sprayLoudness(bool grounded, bool wet, float speedKmh, float slipMetresPerSecond);

// The wheels of a vehicle: every wheel collider in `root`'s hierarchy, in hierarchy order.
void collectWheels(const GameObject& root, std::vector<WheelCollider*>& out);
