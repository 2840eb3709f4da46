#pragma once
// Lets the player turn its object about its own up axis by dragging across the screen with the
// primary pointer (the mouse's left button or a finger). Each held frame turns it by the sum of
// this frame's and the previous held frame's "Mouse X" movement, in degrees; the frame the
// button goes down does not turn it.

#include "platform/behaviour.h"

class rotObject : public Behaviour {
public:
    void update() override;

private:
    float f_lastX = 0.0f;  // the negated "Mouse X" of the last held frame
    float f_difX = 0.5f;   // this frame's turn, degrees, unsigned
    [[maybe_unused]] float f_steps = 0.0f;
    int i_direction = 1;   // +1 or -1, the last turn's direction
};
