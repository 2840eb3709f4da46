#pragma once
// Rides on the truck in stunt levels: the goal zone completes the level and shows the level's
// spray; a hazard volume fails it. Obstacles do nothing here.

#include "platform/behaviour.h"

class GameObject;

class Detection3 : public Behaviour {
public:
    // One spray object per stunt level, shown when the truck reaches that level's goal.
    GameObject* spray1 = nullptr;
    GameObject* spray2 = nullptr;
    GameObject* spray3 = nullptr;
    GameObject* spray4 = nullptr;
    GameObject* spray5 = nullptr;
    GameObject* spray6 = nullptr;
    GameObject* spray7 = nullptr;
    GameObject* spray8 = nullptr;
    GameObject* spray9 = nullptr;
    GameObject* spray10 = nullptr;

    void onTriggerEnter(Collider& other) override;

private:
    GameObject* sprayOfLevel(int levelNo) const;
};
