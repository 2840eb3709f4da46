/*
 * Looks up its wheel through the hierarchy, adds up the time that wheel spends turning, then swaps
 * the clod for its hidden piece.
 */
#include "effects/KucukTaslar.h"

#include "effects/TekerScripti.h"
#include "platform/game_object.h"
#include "platform/physics.h"
#include "platform/random.h"
#include "platform/scene.h"
#include "platform/time.h"

void KucukTaslar::start() { myLimit = static_cast<float>(Random::range(5, 15)); }

void KucukTaslar::update() {
    // Retried each frame until a wheel is found; no time is counted before that.
    if (!myWheel) {
        GameObject* parent = gameObject().parent();
        if (!parent) return;
        const GameObject* wheelOwner = parent->parent();
        const TekerScripti* teker = wheelOwner ? wheelOwner->getComponent<TekerScripti>() : nullptr;
        if (teker) myWheel = teker->myWheel;
        return;
    }
    if (myWheel->rpm() > TekerScripti::kLeastRpm) myTimer += Time::deltaTime();
    GameObject* piece = gameObject().child(0);
    if (myTimer > myLimit && piece) {
        piece->setActive(true);
        // Moved out first, because destroying the clod would take its children along.
        piece->setParent(gameObject().parent(), true);
        gameObject().scene().destroy(gameObject());
    }
}
