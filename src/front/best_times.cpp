/*
 * Keeps one integer per mode and level in the preferences, where a lower time replaces a higher
 * one and 0 stands for none.
 */
#include "front/best_times.h"

#include "platform/player_prefs.h"

namespace best_times {
namespace {

bool inRange(int level) { return level >= 1 && level <= kLevels; }

}  // namespace

std::string key(TimedMode mode, int level) {
    return (mode == TimedMode::Cargo ? "BestTimeCargo" : "BestTimeParking") + std::to_string(level);
}

int best(TimedMode mode, int level) {
    if (!inRange(level)) return 0;
    const int saved = PlayerPrefs::getInt(key(mode, level));
    return saved > 0 ? saved : 0;
}

bool record(TimedMode mode, int level, int hundredths) {
    if (!inRange(level) || hundredths <= 0) return false;
    const int saved = best(mode, level);
    // A tie keeps the old time: with 6250 saved, 6250 returns false and 6249 is written.
    if (saved != 0 && saved <= hundredths) return false;
    PlayerPrefs::setInt(key(mode, level), hundredths);
    return true;
}

std::string describe(int hundredths) {
    // Integer division drops the hundredths: 6299 gives 62 seconds, then 1 minute and 2 seconds,
    // so "Best 01:02".
    const int seconds = hundredths / 100;
    const int minutes = seconds / 60;
    const int rest = seconds % 60;
    return "Best " + std::string(minutes < 10 ? "0" : "") + std::to_string(minutes) + (rest < 10 ? ":0" : ":") +
           std::to_string(rest);
}

}  // namespace best_times
