#pragma once
// A direction arrow that always faces the level's goal zone (the active object tagged
// "parking" when the arrow starts). Without one it keeps its orientation.

#include "platform/behaviour.h"

class Transform;

class Arrow : public Behaviour {
public:
    Transform* target = nullptr;  // found at start
    void start() override;
    void update() override;
};
