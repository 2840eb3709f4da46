#pragma once
// Rides on the truck in cargo levels: tells the cargo controllers when the truck stands in the
// goal zone, slows the truck in goal and drag zones, and fails the level when it hits an obstacle.

#include <vector>

#include "platform/behaviour.h"

class GameObject;

class Detection : public Behaviour {
public:
    // True while the truck is inside a goal zone; the cargo controllers fill their bar meanwhile.
    static inline bool NoIdea = false;

    std::vector<GameObject*> WheelModels;  // the truck's visual wheels; kept for the scene

    void start() override;
    void onTriggerEnter(Collider& other) override;
    void onTriggerExit(Collider& other) override;
    void onCollisionEnter(Collision& collision) override;
};
