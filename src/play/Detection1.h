#pragma once
// Rides on the truck in timed cargo levels, beside Detection (which keeps the goal zone and the
// drag zones): an obstacle fails the timed level through GamePlay1's own flag, as Detection
// fails the untimed one, since Detection raises only the untimed controller's.

#include "platform/behaviour.h"

class Detection1 : public Behaviour {
public:
    void onCollisionEnter(Collision& collision) override;
};
