#include "play/Zameen2.h"

#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/physics.h"
#include "play/GamePlay2.h"

// Every touch writes the line again, not only the first of the level.
void Zameen2::onCollisionEnter(Collision& collision) {
    if (collision.gameObject && collision.gameObject->compareTag("Box")) {
        GamePlay2::isFailed = true;
        Debug::log("Failed");
    }
}
