#include "play/Detection1.h"

#include "platform/game_object.h"
#include "platform/physics.h"
#include "play/GamePlay1.h"
#include "play/outcome_contact.h"

void Detection1::onCollisionEnter(Collision& collision) {
    raiseOnTouch(collision, "Enemy", GamePlay1::isFailed, "barrier");
}
