#pragma once
// The truck's engine note: looping 3D sound on the truck whose pitch follows the engine's
// revolutions and whose loudness follows the throttle; it falls quiet while the game is paused
// (the music plays on). Two loops, one made at idle and one
// high up, cross-fade as the revolutions climb, so neither is pitched far from where it was
// made. Revolutions are the TruckController's on the same object; without one they come through
// a five-speed gearbox from how fast the driven wheels turn (so wheelspin in mud revs the
// engine), or from the road speed while no wheel is on the ground.

#include <vector>

#include "platform/behaviour.h"

struct AudioClip;
class AudioSource;
class TruckController;
class WheelCollider;

class EngineSound : public Behaviour {
public:
    const AudioClip* clip = nullptr;      // an engine loop made at idleRpm
    float idleRpm = 900.0f;               // revolutions per minute of `clip` (pitch 1)
    const AudioClip* highClip = nullptr;  // a loop made at highRpm; none plays `clip` alone
    float highRpm = 2000.0f;              // revolutions per minute of `highClip`, where it alone is heard
    float redlineRpm = 3400.0f;           // the most the engine turns without a TruckController
    float idleVolume = 0.45f;         // 0 to 1; full throttle adds up to fullThrottleBoost
    float fullThrottleBoost = 0.4f;
    std::vector<WheelCollider*> wheels{};  // driven wheels, assigned in the scene; empty takes the truck's own

    void start() override;
    void update() override;
    float rpm() const { return rpm_; }  // revolutions per minute the note plays at now
    // 0 while only the idle loop is heard, 1 once only the high loop is.
    float highShare() const;

private:
    float drivenSpeedKmh() const;
    float wantedRpm(float throttle) const;
    AudioSource& addLoop(const AudioClip* loop);

    AudioSource* source_ = nullptr;
    AudioSource* highSource_ = nullptr;
    const TruckController* truck_ = nullptr;
    float rpm_ = 0.0f;
};

// Engine revolutions per minute for a road speed (km/h, either way) and throttle (0 to 1): each
// gear climbs from where the last shift dropped it to the redline; at a standstill the throttle
// revs the engine freely.
float engineRevolutions(float speedKmh, float throttle, float idleRpm, float redlineRpm);
// The road speed (km/h) at which wheels of `radius` metres turning at `rpm` would roll.
float rollingSpeedKmh(float rpm, float radius);
