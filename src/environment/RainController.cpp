#include "environment/RainController.h"

#include "platform/game_object.h"

void RainController::start() { startRoutine(StartRain()); }

Routine RainController::StartRain() {
    co_await wait(kSpellSeconds);
    if (rain) rain->setActive(true);
    co_await wait(kSpellSeconds);
    if (rain) rain->setActive(false);
    startRoutine(StartRain());
}
