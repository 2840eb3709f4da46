#pragma once
// On every mud clod: once the clod's wheel has turned faster than 10 revolutions per minute for
// a random 5 to 14 s of game time, the small piece the clod hides (its first child) is shown in
// the clod container and the clod goes.

#include "platform/behaviour.h"

class WheelCollider;

class KucukTaslar : public Behaviour {
public:
    void start() override;
    void update() override;
    float limit() const { return myLimit; }
    float counted() const { return myTimer; }

private:
    WheelCollider* myWheel = nullptr;  // the TekerScripti's wheel two levels up
    float myTimer = 0.0f;
    float myLimit = 0.0f;
};
