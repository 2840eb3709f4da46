#pragma once
// The player's best time on each timed level, saved under keys of its own: "BestTimeCargo1" ...
// "BestTimeCargo10" and "BestTimeParking1" ... "BestTimeParking10", each the time from the
// level's start to its completion in hundredths of a second; missing (0) means none yet.

#include <string>

enum class TimedMode { Cargo, Parking };

namespace best_times {

inline constexpr int kLevels = 10;

std::string key(TimedMode mode, int level);
// The saved best in hundredths of a second; 0 when there is none (or the level is out of range).
int best(TimedMode mode, int level);
// Keeps `hundredths` when it beats the saved best or there is none; true when it does.
bool record(TimedMode mode, int level, int hundredths);
// "Best 01:02": whole seconds, as the countdown writes them.
std::string describe(int hundredths);

}  // namespace best_times
