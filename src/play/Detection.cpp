#include "play/Detection.h"

#include "platform/game_object.h"
#include "platform/physics.h"
#include "play/GamePlay.h"
#include "play/outcome_contact.h"

namespace {
// Linear drag of the truck, absolute values.
constexpr float kGoalZoneDrag = 9.0f;
constexpr float kDragZoneDrag = 1.1f;
constexpr float kOutOfDragZoneDrag = 0.05f;
}  // namespace

void Detection::start() { NoIdea = false; }

void Detection::onTriggerEnter(Collider& other) {
    if (other.gameObject().compareTag("parking")) {
        NoIdea = true;
        setDrag(kGoalZoneDrag);
    }
    if (other.gameObject().compareTag("truckdrag")) setDrag(kDragZoneDrag);
}

void Detection::onTriggerExit(Collider& other) {
    // Leaving a goal zone keeps its drag.
    if (other.gameObject().compareTag("parking")) NoIdea = false;
    if (other.gameObject().compareTag("truckdrag")) setDrag(kOutOfDragZoneDrag);
}

void Detection::onCollisionEnter(Collision& collision) {
    raiseOnTouch(collision, "Enemy", GamePlay::isFailed, "barrier");
}

void Detection::setDrag(float drag) {
    if (auto* body = gameObject().getComponent<Rigidbody>()) body->drag = drag;
}
