#pragma once
// On a mud zone (a trigger volume): a wheel (tagged "Wheel") that drives in gets the mud
// material on its tyre, and on leaving the muddy tyre material it keeps for the level.

#include <memory>

#include "platform/behaviour.h"

struct Material;
class MeshRenderer;

class MudWheels : public Behaviour {
public:
    std::shared_ptr<Material> _default;  // not applied: a tyre never comes clean
    std::shared_ptr<Material> mud;
    std::shared_ptr<Material> normalmud;

    void onTriggerEnter(Collider& other) override;
    void onTriggerExit(Collider& other) override;

private:
    static MeshRenderer* tyreOf(Collider& other);
};
