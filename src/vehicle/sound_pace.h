#pragma once
// The truck's sounds belong to the running game: while a panel or the pause all but stops it
// (time scale 0.01 or 0.001) they fall quiet with it, while the music plays on.

#include <algorithm>

#include "platform/time.h"

inline float gamePaceGain() { return std::clamp(Time::timeScale(), 0.0f, 1.0f); }
