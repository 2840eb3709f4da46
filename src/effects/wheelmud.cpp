/*
 * Switches the mud effects by tag from the trigger callback and by speed from update, both through
 * setAll.
 */
#include "effects/wheelmud.h"

#include <algorithm>

#include "platform/game_object.h"
#include "platform/physics.h"
#include "platform/vehicle.h"

namespace {
// A list shorter than `count` is switched to its end, and null entries are skipped.
void setAll(const std::vector<GameObject*>& objects, std::size_t count, bool active) {
    for (std::size_t i = 0; i < std::min(count, objects.size()); ++i)
        if (objects[i]) objects[i]->setActive(active);
}
}  // namespace

void wheelmud::update() {
    if (VehicleSpeed::speed < kRestKmh) setAll(MudEffect, MudEffect.size(), false);
}

void wheelmud::onTriggerStay(Collider& other) {
    if (other.gameObject().compareTag("Mud")) setAll(MudEffect, kSwitchedOn, true);
    if (other.gameObject().compareTag("Mudoff")) setAll(MudEffect, MudEffect.size(), false);
}
