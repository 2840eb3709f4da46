#pragma once
// Sits on a cargo group whose children are the loose loads. When the level controller switches
// the group on, after it has put the truck at the level's start, the group takes the truck's pose,
// so its loads stand on the bed wherever the level starts. Deactivating does nothing.

#include "platform/behaviour.h"

class GameObject;

class CargoSeat : public Behaviour {
public:
    GameObject* truck = nullptr;  // the truck whose bed the group rides on

    void onEnable() override;
};
