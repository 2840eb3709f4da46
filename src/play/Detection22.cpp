/*
 * Maps the parking contacts to GamePlay22's static flags, so a timed level's outcome never touches
 * GamePlay2. The hazard branch sets the flag and notes the reason itself; solid obstacles go
 * through raiseOnTouch.
 */
#include "play/Detection22.h"

#include "platform/game_object.h"
#include "platform/physics.h"
#include "play/fail_reason.h"
#include "play/GamePlay22.h"
#include "play/outcome_contact.h"

void Detection22::onTriggerEnter(Collider& other) {
    if (other.gameObject().compareTag("parking")) GamePlay22::iscompleted = true;
    if (other.gameObject().compareTag("enemy2")) {
        GamePlay22::isFailed = true;
        fail_reason::note(FailReason::Hazard);
    }
}

void Detection22::onCollisionEnter(Collision& collision) {
    raiseOnTouch(collision, "Enemy", GamePlay22::isFailed, FailReason::Barrier, "barrier");
}
