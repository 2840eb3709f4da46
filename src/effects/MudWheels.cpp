/*
 * Swaps a tyre's material as its wheel enters or leaves the trigger; both handlers find the tyre
 * through tyreOf and do nothing when it returns null.
 */
#include "effects/MudWheels.h"

#include "platform/game_object.h"
#include "platform/physics.h"
#include "platform/render.h"
#include "platform/vehicle.h"

MeshRenderer* MudWheels::tyreOf(Collider& other) {
    GameObject& object = other.gameObject();
    if (!object.compareTag("Wheel")) return nullptr;
    const VehicleWheel* wheel = object.getComponent<VehicleWheel>();
    if (!wheel || !wheel->WheelModel) return nullptr;
    // The renderer that gets the material sits on the wheel model's first child.
    GameObject* tyre = wheel->WheelModel->child(0);
    return tyre ? tyre->getComponent<MeshRenderer>() : nullptr;
}

void MudWheels::onTriggerEnter(Collider& other) {
    if (MeshRenderer* tyre = tyreOf(other)) tyre->material = mud;
}

void MudWheels::onTriggerExit(Collider& other) {
    if (MeshRenderer* tyre = tyreOf(other)) tyre->material = normalmud;
}
