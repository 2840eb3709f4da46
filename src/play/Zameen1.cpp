/*
 * Forwards each new collision to raiseOnTouch; the flag it names is polled by GamePlay1::update,
 * which begins the failure.
 */
#include "play/Zameen1.h"

#include "platform/game_object.h"
#include "platform/physics.h"
#include "play/GamePlay1.h"
#include "play/outcome_contact.h"

void Zameen1::onCollisionEnter(Collision& collision) {
    raiseOnTouch(collision, "Box", GamePlay1::isFailed, FailReason::LoadDropped, "Failed");
}
