#pragma once
// Switches its rain object on and off every 20 s of game time for as long as the level runs:
// off for the first 20 s, then on 20 s, off 20 s, and so on.

#include "platform/behaviour.h"

class GameObject;

class RainController : public Behaviour {
public:
    static constexpr float kSpellSeconds = 20.0f;
    GameObject* rain = nullptr;
    void start() override;

private:
    Routine StartRain();
};
