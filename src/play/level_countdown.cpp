/*
 * Runs a level's clock as a coroutine that takes off a second, shows the rest and waits.
 */
#include "play/level_countdown.h"

#include <cstdio>

#include "platform/behaviour.h"
#include "platform/ui.h"

void formatCountdown(int secondsLeft, char (&out)[16]) {
    const int minutes = secondsLeft / 60;
    const int seconds = secondsLeft % 60;
    std::snprintf(out, sizeof out, "0%d%s%d", minutes, seconds < 10 ? ":0" : ":", seconds);
}

Routine runLevelCountdown(int seconds, UiText* timer, bool& timeOver) {
    int left = seconds;
    for (;;) {
        // Tested before the decrement: 80 shows "01:19" at once and "00:00" after 79 waits, and
        // the flag rises one wait later. A start of 0 raises it immediately.
        if (left <= 0) {
            timeOver = true;
            co_return;
        }
        --left;
        if (timer) {
            char text[16];
            formatCountdown(left, text);
            timer->text = text;  // short enough to stay in the string's own buffer
        }
        co_await Behaviour::wait(1.0f);
    }
}
