#include "play/cargo_zones.h"

#include "platform/game_object.h"
#include "platform/physics.h"
#include "play/Detection.h"

namespace {

constexpr float kGoalZoneDrag = 9.0f;
constexpr float kDragZoneDrag = 1.1f;
constexpr float kOutOfDragZoneDrag = 0.05f;

// The truck's body must ride on the object; without one nothing happens.
void setDrag(GameObject& truck, float drag) {
    if (auto* body = truck.getComponent<Rigidbody>()) body->drag = drag;
}

}  // namespace

void enterCargoZone(GameObject& truck, const Collider& zone) {
    if (zone.gameObject().compareTag("parking")) {
        Detection::NoIdea = true;
        setDrag(truck, kGoalZoneDrag);
    }
    if (zone.gameObject().compareTag("truckdrag")) setDrag(truck, kDragZoneDrag);
}

void leaveCargoZone(GameObject& truck, const Collider& zone) {
    // Leaving a goal zone keeps its drag.
    if (zone.gameObject().compareTag("parking")) Detection::NoIdea = false;
    if (zone.gameObject().compareTag("truckdrag")) setDrag(truck, kOutOfDragZoneDrag);
}
