/*
 * Takes a run's length as the difference of two Time::time() readings, kept in whole hundredths:
 * 62.344 s is recorded as 6234.
 */
#include "play/LevelStopwatch.h"

#include <cmath>

#include "platform/game_object.h"
#include "platform/time.h"
#include "platform/ui.h"

void LevelStopwatch::start() { startedAt_ = Time::time(); }

void LevelStopwatch::completed(int level) {
    const int hundredths = static_cast<int>(std::lround((Time::time() - startedAt_) * 100.0));
    // Recorded before the best is read back, so the text already counts this run.
    const bool beaten = best_times::record(mode, level, hundredths);
    if (bestText) bestText->text = best_times::describe(best_times::best(mode, level));
    if (newBest) newBest->setActive(beaten);
}
