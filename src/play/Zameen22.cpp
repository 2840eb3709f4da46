/*
 * Forwards each new collision to raiseOnTouch with the flag that GamePlay22::update also sets on a
 * time-out.
 */
#include "play/Zameen22.h"

#include "platform/game_object.h"
#include "platform/physics.h"
#include "play/GamePlay22.h"
#include "play/outcome_contact.h"

void Zameen22::onCollisionEnter(Collision& collision) {
    raiseOnTouch(collision, "Box", GamePlay22::isFailed, FailReason::LoadDropped, "Failed");
}
