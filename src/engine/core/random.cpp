/*
 * Draws uniform random numbers from the current runtime's single generator, so seeding that
 * runtime sets the sequence for these functions.
 */
#include "platform/random.h"

#include <random>

#include "engine/core/runtime.h"

namespace Random {

int range(int min, int max) {
    if (max <= min) return min;
    // The distribution includes both ends, so range(0, 3) gives 0, 1 or 2.
    std::uniform_int_distribution<int> pick(min, max - 1);
    return pick(engine::Runtime::current().random());
}

float range(float min, float max) {
    if (max <= min) return min;
    // Uniform on [min, max]: draw on [0, 1] inclusive.
    const auto raw = engine::Runtime::current().random()();
    const float unit = static_cast<float>(static_cast<double>(raw) / static_cast<double>(std::mt19937::max()));
    return min + (max - min) * unit;
}

float value() { return range(0.0f, 1.0f); }

}  // namespace Random
