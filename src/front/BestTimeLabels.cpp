/*
 * Fills the labels once, in start(), so a later change of the clock switch shows only when the
 * list starts again. A best of 0 or less counts as none.
 */
#include "front/BestTimeLabels.h"

#include "front/timed_levels_setting.h"
#include "platform/game_object.h"
#include "platform/ui.h"

void BestTimeLabels::start() {
    const bool timed = timedLevelsOn();
    if (ClockCaption) ClockCaption->setActive(timed);
    for (int level = 1; level <= best_times::kLevels; ++level) {
        UiText* label = labels[static_cast<std::size_t>(level - 1)];
        if (!label) continue;
        const int best = best_times::best(mode, level);
        label->text = timed && best > 0 ? best_times::describe(best) : "";
    }
}
