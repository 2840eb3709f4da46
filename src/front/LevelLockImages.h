#pragma once
// Hides the lock images of the cargo levels that the progress "levels" has reached, once, when
// the list starts. Element k is the lock that goes once "levels" is above k.

#include <vector>

#include "platform/behaviour.h"

class GameObject;

class LevelLockImages : public Behaviour {
public:
    std::vector<GameObject*> levels;

    void start() override;
};
