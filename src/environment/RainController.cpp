#include "environment/RainController.h"

#include "platform/game_object.h"

void RainController::start() { startRoutine(StartRain()); }

// Each round ends where the next would begin, so one sequence goes round for as long as its
// object lives (the same rhythm as starting a fresh sequence each time, without a new one).
Routine RainController::StartRain() {
    for (;;) {
        co_await wait(kSpellSeconds);
        if (rain) rain->setActive(true);
        co_await wait(kSpellSeconds);
        if (rain) rain->setActive(false);
    }
}
