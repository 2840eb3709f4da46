#pragma once
// Raises the cargo progress "levels" each time its object is activated: the level after the
// chosen one counts as reached. Placed on an object that is shown once a cargo level is won.

#include "platform/behaviour.h"

class LevelLock : public Behaviour {
public:
    void onEnable() override;
};
