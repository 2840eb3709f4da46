#pragma once
// Lets a dragged object (rotObject) carry on turning for a moment after the finger lets go, as a
// turntable would: while the primary pointer is held it follows the turn the drag makes about the
// object's up axis; once it is let go it keeps that rate and eases it out.

#include "platform/behaviour.h"

class TurnInertia : public Behaviour {
public:
    float easeSeconds = 0.2f;              // the rate falls to about a third in this time
    float mostDegreesPerSecond = 540.0f;   // a flick never spins it faster

    void start() override;
    void lateUpdate() override;  // after the drag's own turn in update
    float degreesPerSecond() const { return rate_; }

private:
    float yaw() const;
    float lastYaw_ = 0.0f;  // degrees, after the last frame's turn
    float rate_ = 0.0f;     // degrees per second of game time, positive as rotObject's right drag
};
