#include "play/Zameen22.h"

#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/physics.h"
#include "play/GamePlay22.h"

void Zameen22::onCollisionEnter(Collision& collision) {
    if (collision.gameObject && collision.gameObject->compareTag("Box")) {
        GamePlay22::isFailed = true;
        Debug::log("Failed");
    }
}
