#pragma once
// Rides on the truck in parking levels: the goal zone completes the level, a hazard volume or an
// obstacle fails it.

#include "platform/behaviour.h"

class Detection2 : public Behaviour {
public:
    void onTriggerEnter(Collider& other) override;
    void onCollisionEnter(Collision& collision) override;
};
