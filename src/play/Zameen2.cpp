/*
 * Forwards each new collision to raiseOnTouch; GamePlay2::update polls the named flag and starts
 * the failure routine.
 */
#include "play/Zameen2.h"

#include "platform/game_object.h"
#include "platform/physics.h"
#include "play/GamePlay2.h"
#include "play/outcome_contact.h"

void Zameen2::onCollisionEnter(Collision& collision) {
    raiseOnTouch(collision, "Box", GamePlay2::isFailed, FailReason::LoadDropped, "Failed");
}
