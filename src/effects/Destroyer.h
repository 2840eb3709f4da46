#pragma once
// Destroys its own object (with its children) myTime seconds of game time after it starts, so a
// pause (time scale 0.01) delays the destruction a hundredfold.

#include "platform/behaviour.h"

class Destroyer : public Behaviour {
public:
    float myTime = 0.0f;  // seconds, scaled game time
    void start() override;

private:
    Routine DestroyMe();
};
