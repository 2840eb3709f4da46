#pragma once
// Tells a wheel's TekerScripti whether the wheel is in mud: on mud ground (the surface under the
// tyre) or inside a muddy volume ("Mud" or a "truckdrag" drag zone). Sits on the wheel
// collider's object, whose hub hears the volumes.

#include "platform/behaviour.h"

class TekerScripti;
class WheelCollider;

class MudContact : public Behaviour {
public:
    TekerScripti* teker = nullptr;
    WheelCollider* wheel = nullptr;

    void update() override;
    void onTriggerEnter(Collider& other) override;
    void onTriggerStay(Collider& other) override;
    void onTriggerExit(Collider& other) override;

private:
    void touched(const Collider& other);
    // A volume counts for a little after its last report, so a frame without a physics step
    // does not flicker the mud off.
    double inVolumeUntil_ = -1.0;
};
