#pragma once
// On the truck: inside volumes tagged "Mud" its mud effect objects (the first six of MudEffect)
// come on, inside "Mudoff" volumes they all go off, and they all go off whenever the truck is
// slower than 1 km/h.

#include <memory>
#include <vector>

#include "platform/behaviour.h"

class GameObject;
struct Material;

class wheelmud : public Behaviour {
public:
    static constexpr float kRestKmh = 1.0f;
    static constexpr std::size_t kSwitchedOn = 6;

    std::vector<GameObject*> wheels;
    std::vector<GameObject*> MudEffect;
    std::shared_ptr<Material> _default, mud, normalmud;
    GameObject* sound = nullptr;

    void update() override;
    void onTriggerStay(Collider& other) override;
};
