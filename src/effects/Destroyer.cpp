/*
 * Starts a coroutine that waits for myTime and then destroys its object.
 */
#include "effects/Destroyer.h"

#include "platform/game_object.h"
#include "platform/scene.h"

void Destroyer::start() { startRoutine(DestroyMe()); }

Routine Destroyer::DestroyMe() {
    co_await wait(myTime);
    gameObject().scene().destroy(gameObject());
}
