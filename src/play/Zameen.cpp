/*
 * Forwards each new collision to raiseOnTouch, naming "Box" as the match and GamePlay::isFailed as
 * the flag.
 */
#include "play/Zameen.h"

#include "platform/game_object.h"
#include "platform/physics.h"
#include "play/GamePlay.h"
#include "play/outcome_contact.h"

void Zameen::onCollisionEnter(Collision& collision) {
    raiseOnTouch(collision, "Box", GamePlay::isFailed, FailReason::LoadDropped, "Failed");
}
