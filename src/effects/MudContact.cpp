/*
 * Trigger reports push a deadline 0.1 s ahead, and each update combines that deadline with the
 * ground's surface to set inMud.
 */
#include "effects/MudContact.h"

#include "effects/TekerScripti.h"
#include "platform/game_object.h"
#include "platform/physics.h"
#include "platform/time.h"

namespace {
constexpr double kHoldSeconds = 0.1;
bool muddy(const Collider& volume) {
    return volume.gameObject().compareTag("Mud") || volume.gameObject().compareTag("truckdrag");
}
}  // namespace

void MudContact::update() {
    if (!teker || !wheel) return;
    const Collider* ground = wheel->groundCollider();
    const bool onMud = ground && ground->surface == SurfaceKind::Mud;
    teker->inMud = onMud || Time::time() <= inVolumeUntil_;
}

void MudContact::touched(const Collider& other) {
    if (muddy(other)) inVolumeUntil_ = Time::time() + kHoldSeconds;
}

void MudContact::onTriggerEnter(Collider& other) { touched(other); }
void MudContact::onTriggerStay(Collider& other) { touched(other); }
void MudContact::onTriggerExit(Collider& other) {
    // A negative deadline ends the hold at once; if another muddy volume still overlaps, its next
    // stay report sets it again.
    if (muddy(other)) inVolumeUntil_ = -1.0;
}
