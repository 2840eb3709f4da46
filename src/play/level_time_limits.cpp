/*
 * Looks up a level's time limit in one of two tables, entry n - 1 for level n, with one range
 * check for both.
 */
#include "play/level_time_limits.h"

#include <array>
#include <cstddef>

namespace {

// Level 4 of the timed cargo levels has 119 s, not 120.
constexpr std::array<int, 10> kTimedCargoLimits{80, 140, 125, 119, 130, 110, 170, 110, 150, 290};
constexpr std::array<int, 10> kTimedParkingLimits{80, 130, 125, 160, 130, 110, 150, 210, 150, 170};

int limitOf(const std::array<int, 10>& limits, int levelNo) {
    // Levels 0 and 11 give 0, which runLevelCountdown would take as time already used up.
    if (levelNo < 1 || levelNo > static_cast<int>(limits.size())) return 0;
    return limits[static_cast<std::size_t>(levelNo - 1)];
}

}  // namespace

int timedCargoTimeLimit(int levelNo) { return limitOf(kTimedCargoLimits, levelNo); }
int timedParkingTimeLimit(int levelNo) { return limitOf(kTimedParkingLimits, levelNo); }
