#include "play/Detection1.h"

#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/physics.h"
#include "play/GamePlay1.h"

void Detection1::onTriggerEnter(Collider& other) {
    if (other.gameObject().compareTag("enemy2")) GamePlay1::isFailed = true;
}

void Detection1::onCollisionEnter(Collision& collision) {
    if (collision.gameObject && collision.gameObject->compareTag("Enemy")) {
        GamePlay1::isFailed = true;
        Debug::log("barrier");
    }
}
