#include "play/Zameen.h"

#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/physics.h"
#include "play/GamePlay.h"

// Every touch writes the line again, not only the first of the level.
void Zameen::onCollisionEnter(Collision& collision) {
    if (collision.gameObject && collision.gameObject->compareTag("Box")) {
        GamePlay::isFailed = true;
        Debug::log("Failed");
    }
}
