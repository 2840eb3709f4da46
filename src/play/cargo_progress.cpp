/*
 * Fills the goal-zone bar a little each frame and stores finished cargo levels as PlayerPrefs
 * flags. The flags are split between two functions that never overlap: one answers only to level
 * 1, the other only to 2 to 10, so a controller may call both with the same number and one key is
 * written.
 */
#include "play/cargo_progress.h"

#include <algorithm>

#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/player_prefs.h"
#include "platform/time.h"
#include "platform/ui.h"
#include "play/Detection.h"

bool advanceCargoBar(UiImage* healthbar, GameObject* parkingimage) {
    if (!healthbar) return false;
    if (Detection::NoIdea) {
        healthbar->fillAmount =
            std::clamp(healthbar->fillAmount + Time::deltaTime() * kCargoBarFillPerSecond, 0.0f, 1.0f);
        if (parkingimage) parkingimage->setActive(true);
    }
    // The exact comparison is dependable because the clamp returns 1.0f itself once the sum passes
    // it. From empty that takes 1 / 0.2 = 5 seconds of frame time inside the zone.
    return healthbar->fillAmount == 1.0f;
}

void saveFirstCargoLevel(int levelNo) {
    if (levelNo != 1) return;
    PlayerPrefs::setInt("level1", 1);
    Debug::log("unlock");
}

void saveCargoCompletionFromLevel2(int levelNo) {
    // Each key is its own literal.
    switch (levelNo) {
        case 2: PlayerPrefs::setInt("level2", 1); break;
        case 3: PlayerPrefs::setInt("level3", 1); break;
        case 4: PlayerPrefs::setInt("level4", 1); break;
        case 5: PlayerPrefs::setInt("level5", 1); break;
        case 6: PlayerPrefs::setInt("level6", 1); break;
        case 7: PlayerPrefs::setInt("level7", 1); break;
        case 8: PlayerPrefs::setInt("level8", 1); break;
        case 9: PlayerPrefs::setInt("level9", 1); break;
        case 10: PlayerPrefs::setInt("level10", 1); break;
        default: break;
    }
}
