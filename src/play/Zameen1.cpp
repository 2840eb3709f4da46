#include "play/Zameen1.h"

#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/physics.h"
#include "play/GamePlay1.h"

void Zameen1::onCollisionEnter(Collision& collision) {
    if (collision.gameObject && collision.gameObject->compareTag("Box")) {
        GamePlay1::isFailed = true;
        Debug::log("Failed");
    }
}
