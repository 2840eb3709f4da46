#include "front/LevelLock.h"

#include "front/LevelSelection.h"
#include "platform/player_prefs.h"

void LevelLock::onEnable() {
    const int reached = PlayerPrefs::getInt("levels");
    const int next = LevelSelection::LevelNo + 1;
    // Level 10 is the last one, so progress never goes past 10.
    if (reached < next && LevelSelection::LevelNo <= 9) PlayerPrefs::setInt("levels", next);
}
