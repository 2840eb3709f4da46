#pragma once
// Rides on the truck in timed parking levels, as Detection2 does in the untimed ones, but raising
// GamePlay22's own flags: the goal zone completes the level, a hazard volume or an obstacle fails it.

#include "platform/behaviour.h"

class Detection22 : public Behaviour {
public:
    void onTriggerEnter(Collider& other) override;
    void onCollisionEnter(Collision& collision) override;
};
