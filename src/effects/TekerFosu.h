#pragma once
// On each wheel collider's object: while the wheel is inside a "Water" volume its spray (the
// particle system of the object's first child) and its splash sound grow with the wheel's
// rotation speed, full from 80 revolutions per minute either way; out of the water both are off.

#include "platform/behaviour.h"

struct AudioClip;
class AudioSource;
class ParticleSystem;
class Rigidbody;
class WheelCollider;

class TekerFosu : public Behaviour {
public:
    static constexpr float kFullRpm = 80.0f;
    WheelCollider* myWheel = nullptr;  // taken at start
    ParticleSystem* myPart = nullptr;  // taken at start
    // The splash loop the added source plays; the scene assigns it (the source is made at start).
    const AudioClip* clip = nullptr;

    void start() override;
    void update() override;
    void onTriggerEnter(Collider& other) override;
    void onTriggerExit(Collider& other) override;

    bool inWater() const { return GetIn; }
    AudioSource* source() const { return AS; }

private:
    bool GetIn = false;
    AudioSource* AS = nullptr;
    Rigidbody* myCar = nullptr;
};
