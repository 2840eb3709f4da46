#pragma once
// Sits on ground objects in timed cargo levels: cargo that touches the ground fails the level
// through GamePlay1's own flag.

#include "platform/behaviour.h"

class Zameen1 : public Behaviour {
public:
    void onCollisionEnter(Collision& collision) override;
};
