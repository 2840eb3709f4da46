#pragma once
// The game's one random generator; --seed makes runs repeatable.

namespace Random {
// A whole number from min up to, but not including, max; min when max <= min.
int range(int min, int max);
// A number from min to max, both included.
float range(float min, float max);
float value();  // 0 to 1, both included
}  // namespace Random
