#pragma once
// Rides on the truck in timed cargo levels, beside Detection (which keeps the goal zone and the
// drag zones): an obstacle or a hazard volume fails the timed level through GamePlay1's own flag,
// since Detection raises only the untimed controller's.

#include "platform/behaviour.h"

class Detection1 : public Behaviour {
public:
    void onTriggerEnter(Collider& other) override;
    void onCollisionEnter(Collision& collision) override;
};
