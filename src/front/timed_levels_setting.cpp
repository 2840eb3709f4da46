/*
 * Reads the preference on each call, so the scene chosen follows the switch's latest saved state.
 */
#include "front/timed_levels_setting.h"

#include "platform/player_prefs.h"

bool timedLevelsOn() { return PlayerPrefs::getInt("Clock") == 1; }

void setTimedLevels(bool on) { PlayerPrefs::setInt("Clock", on ? 1 : 0); }

std::string_view levelSceneFor(std::string_view untimed, std::string_view timed) {
    return timedLevelsOn() ? timed : untimed;
}
