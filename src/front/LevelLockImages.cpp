#include "front/LevelLockImages.h"

#include <algorithm>
#include <cstddef>

#include "platform/game_object.h"
#include "platform/player_prefs.h"

void LevelLockImages::start() {
    const int reached = PlayerPrefs::getInt("levels");
    const std::size_t hidden = reached > 0 ? std::min(levels.size(), static_cast<std::size_t>(reached)) : 0;
    // Locks past the progress keep the state the scene gave them.
    for (std::size_t k = 0; k < hidden; ++k)
        if (levels[k]) levels[k]->setActive(false);
}
