/*
 * Connects truck contacts to the untimed cargo level: start() clears the static goal flag, which
 * would otherwise outlive a reload, zone triggers go to shared helpers, and "Enemy" collisions
 * target GamePlay's failure flag.
 */
#include "play/Detection.h"

#include "platform/game_object.h"
#include "platform/physics.h"
#include "play/GamePlay.h"
#include "play/cargo_zones.h"
#include "play/outcome_contact.h"

void Detection::start() { NoIdea = false; }

void Detection::onTriggerEnter(Collider& other) { enterCargoZone(gameObject(), other); }

void Detection::onTriggerExit(Collider& other) { leaveCargoZone(gameObject(), other); }

void Detection::onCollisionEnter(Collision& collision) {
    raiseOnTouch(collision, "Enemy", GamePlay::isFailed, FailReason::Barrier, "barrier");
}
