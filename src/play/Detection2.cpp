/*
 * Turns tagged contacts into GamePlay2's static outcome flags, which are only raised here. A
 * hazard volume also notes its reason, while "Enemy" collisions pass flag and reason to the shared
 * helper together.
 */
#include "play/Detection2.h"

#include "platform/game_object.h"
#include "platform/physics.h"
#include "play/fail_reason.h"
#include "play/GamePlay2.h"
#include "play/outcome_contact.h"

void Detection2::onTriggerEnter(Collider& other) {
    if (other.gameObject().compareTag("parking")) GamePlay2::iscompleted = true;
    if (other.gameObject().compareTag("enemy2")) {
        GamePlay2::isFailed = true;
        fail_reason::note(FailReason::Hazard);
    }
}

void Detection2::onCollisionEnter(Collision& collision) {
    raiseOnTouch(collision, "Enemy", GamePlay2::isFailed, FailReason::Barrier, "barrier");
}
