#pragma once
// Rides on the truck in timed cargo levels, in Detection's place: the goal zone and the drag
// zones work as in the untimed levels (Detection::NoIdea fills the bar), and an obstacle fails
// the timed level through GamePlay1's own flag, never the untimed controller's.

#include "platform/behaviour.h"

class Detection1 : public Behaviour {
public:
    void start() override;
    void onTriggerEnter(Collider& other) override;
    void onTriggerExit(Collider& other) override;
    void onCollisionEnter(Collision& collision) override;
};
