#pragma once
// The level countdown of the timed controllers: each second of scaled game time it writes the
// seconds left into the level's timer text as "0m:ss", and raises the controller's time-out flag
// once they are used up. Both timed controllers run this one routine with their own text and flag.

#include "platform/routine.h"

class UiText;

// "0" + minutes, then ":" and the seconds, or ":0" below ten seconds: 79 -> "01:19", 9 -> "00:09".
// Writes a terminated text of at most 15 characters into `out`.
void formatCountdown(int secondsLeft, char (&out)[16]);

// Counts `seconds` down from start-up: the first text is written at once (seconds - 1), then one
// step per second; when none are left it sets `timeOver` and ends without writing. The routine
// must be started on the controller that owns `timer` and `timeOver`, so it ends with it.
Routine runLevelCountdown(int seconds, UiText* timer, bool& timeOver);
