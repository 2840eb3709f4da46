/*
 * Decides whether a level is won by trying saved signs in turn: its completion key, the cargo
 * progress number, then a best time. The first that holds settles the answer. Nothing is written
 * here.
 */
#include "front/level_completion.h"

#include <array>
#include <cstddef>
#include <string_view>

#include "front/best_times.h"
#include "platform/player_prefs.h"

namespace level_completion {
namespace {

// Each key is its own literal, as the level controllers write them; "" where none is written.
constexpr std::array<std::string_view, 10> kCargoKeys = {"level1", "level2", "level3", "level4", "level5",
                                                         "level6", "level7", "level8", "level9", "level10"};
// The empty entry for level 10 makes won() skip the key lookup and go on to the best time.
constexpr std::array<std::string_view, 10> kParkingKeys = {"levels1", "levels2", "levels3", "levels4", "levels5",
                                                           "levels6", "levels7", "levels8", "levels9", ""};
constexpr std::array<std::string_view, 10> kStuntKeys = {"levelss1", "levelss2", "levelss3", "levelss4", "levelss5",
                                                         "levelss6", "levelss7", "levelss8", "levelss9", ""};

std::string_view completionKey(ListMode mode, int level) {
    // Relies on won() having held the level to 1 to 10; level 0 would wrap to a huge index.
    const std::size_t at = static_cast<std::size_t>(level - 1);
    switch (mode) {
        case ListMode::Cargo: return kCargoKeys[at];
        case ListMode::Parking: return kParkingKeys[at];
        case ListMode::Stunt: return kStuntKeys[at];
    }
    return {};
}

bool hasBestTime(ListMode mode, int level) {
    if (mode == ListMode::Cargo) return best_times::best(TimedMode::Cargo, level) > 0;
    if (mode == ListMode::Parking) return best_times::best(TimedMode::Parking, level) > 0;
    // TimedMode has no stunt value, so a stunt level can be won only by its key.
    return false;
}

}  // namespace

bool won(ListMode mode, int level) {
    if (level < 1 || level > 10) return false;
    const std::string_view key = completionKey(mode, level);
    if (!key.empty() && PlayerPrefs::getInt(key) == 1) return true;
    // The comparison is strict: progress 4 counts cargo levels 1 to 3 as won, but not level 4.
    if (mode == ListMode::Cargo && PlayerPrefs::getInt("levels") > level) return true;
    return hasBestTime(mode, level);
}

}  // namespace level_completion
