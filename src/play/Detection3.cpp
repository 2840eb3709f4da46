/*
 * Turns goal and hazard triggers into GamePlay3's static outcome flags, and on reaching the goal
 * switches on the spray object matching the selected level.
 */
#include "play/Detection3.h"

#include "front/LevelSelection3.h"
#include "platform/game_object.h"
#include "platform/physics.h"
#include "play/fail_reason.h"
#include "play/GamePlay3.h"

void Detection3::onTriggerEnter(Collider& other) {
    if (other.gameObject().compareTag("parking")) {
        // The flag first: the level completes whatever the spray fields hold.
        GamePlay3::iscompleted = true;
        if (GameObject* spray = sprayOfLevel(LevelSelection3::LevelssNo)) spray->setActive(true);
    }
    if (other.gameObject().compareTag("enemy2")) {
        GamePlay3::isFailed = true;
        fail_reason::note(FailReason::Hazard);
    }
}

// Level numbers start at 1, so level 3 gives spray3. A number outside 1 to 10, or a field left
// unassigned, yields null, which the caller skips.
GameObject* Detection3::sprayOfLevel(int levelNo) const {
    switch (levelNo) {
        case 1: return spray1;
        case 2: return spray2;
        case 3: return spray3;
        case 4: return spray4;
        case 5: return spray5;
        case 6: return spray6;
        case 7: return spray7;
        case 8: return spray8;
        case 9: return spray9;
        case 10: return spray10;
        default: return nullptr;
    }
}
