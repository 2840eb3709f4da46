#pragma once
// Sits on ground objects in cargo levels: cargo that touches the ground fails the level.

#include "platform/behaviour.h"

class Zameen : public Behaviour {
public:
    void onCollisionEnter(Collision& collision) override;
};
