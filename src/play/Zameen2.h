#pragma once
// Sits on ground objects in parking levels: cargo that touches the ground fails the level.

#include "platform/behaviour.h"

class Zameen2 : public Behaviour {
public:
    void onCollisionEnter(Collision& collision) override;
};
