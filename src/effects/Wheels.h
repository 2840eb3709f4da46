#pragma once
// Spins its object about its own x axis at 300 degrees per second of game time (the showcase
// truck's wheels). Its start also sets the time scale to 1, undoing any pause in force.

#include "platform/behaviour.h"

class Wheels : public Behaviour {
public:
    static constexpr float kDegreesPerSecond = 300.0f;
    void start() override;
    void update() override;
};
