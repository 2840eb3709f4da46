#include "effects/mud_slabs.h"

#include "platform/game_object.h"
#include "platform/physics.h"
#include "platform/transform.h"
#include "platform/render.h"
#include "platform/scene.h"

namespace {
// How far a tyre's contact may be from the slab's top and still be in it: it sinks through a
// slab that stands over the ground, and its contact is the ground beneath.
constexpr float kAboveTop = 0.3f;
constexpr float kBelowTop = 1.0f;
}  // namespace

void MudSlabs::find(const Scene& scene) {
    slabs_.clear();
    scene.forEachObject([&](GameObject& object) {
        if (!object.compareTag("Mud")) return;
        const Collider* volume = object.getComponent<Collider>();
        const MeshRenderer* look = object.getComponent<MeshRenderer>();
        if (!volume || !volume->isTrigger || !look || !look->mesh) return;
        slabs_.push_back({&object.transform(), look->mesh->boundsMin, look->mesh->boundsMax});
    });
}

std::optional<float> MudSlabs::topAt(Vec3 point) const {
    for (const Slab& slab : slabs_) {
        const Quat turn = slab.at->rotation();
        const Vec3 local = glm::inverse(turn) * (point - slab.at->position());
        if (local.x < slab.boundsMin.x || local.x > slab.boundsMax.x || local.z < slab.boundsMin.z ||
            local.z > slab.boundsMax.z)
            continue;
        const Vec3 top = slab.at->position() + turn * Vec3(local.x, slab.boundsMax.y, local.z);
        if (point.y <= top.y + kAboveTop && point.y >= top.y - kBelowTop) return top.y;
    }
    return std::nullopt;
}
