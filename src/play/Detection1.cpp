/*
 * The timed counterpart of the cargo contact code: it resets and uses the same Detection::NoIdea
 * flag through the shared zone helpers, but hands GamePlay1::isFailed to the "Enemy" collision
 * check.
 */
#include "play/Detection1.h"

#include "platform/game_object.h"
#include "platform/physics.h"
#include "play/Detection.h"
#include "play/GamePlay1.h"
#include "play/cargo_zones.h"
#include "play/outcome_contact.h"

void Detection1::start() { Detection::NoIdea = false; }

void Detection1::onTriggerEnter(Collider& other) { enterCargoZone(gameObject(), other); }

void Detection1::onTriggerExit(Collider& other) { leaveCargoZone(gameObject(), other); }

void Detection1::onCollisionEnter(Collision& collision) {
    raiseOnTouch(collision, "Enemy", GamePlay1::isFailed, FailReason::Barrier, "barrier");
}
