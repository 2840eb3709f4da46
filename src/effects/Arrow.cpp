#include "effects/Arrow.h"

#include "platform/game_object.h"
#include "platform/scene.h"

void Arrow::start() {
    GameObject* goal = gameObject().scene().findWithTag("parking");
    target = goal ? &goal->transform() : nullptr;
}

void Arrow::update() {
    if (!target) return;
    const Vec3 toTarget = target->position() - transform().position();
    const Vec3 up{0.0f, 1.0f, 0.0f};
    // Straight above or below (or on) the target there is no heading to face: keep the last one.
    if (glm::length(glm::cross(toTarget, up)) < 1e-4f) return;
    // Left-handed look: the arrow's +z (its forward) goes along toTarget.
    transform().setRotation(glm::quatLookAtLH(glm::normalize(toTarget), up));
}
