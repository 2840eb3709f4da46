#pragma once
// Sits on ground objects in timed parking levels: cargo that touches the ground fails the level
// through GamePlay22's own flag.

#include "platform/behaviour.h"

class Zameen22 : public Behaviour {
public:
    void onCollisionEnter(Collision& collision) override;
};
