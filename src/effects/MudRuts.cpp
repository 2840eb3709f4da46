#include "effects/MudRuts.h"

#include <algorithm>

#include "platform/game_object.h"
#include "platform/physics.h"
#include "platform/render.h"
#include "platform/surfaces.h"

namespace {
// A wheel that moves further than this in a frame was put somewhere (a restart, a teleport):
// its rut ends there rather than striping across the course.
constexpr float kJumpMetres = 3.0f;
// The ground beside a tyre is looked for this far above and below it.
constexpr float kGroundSearch = 0.6f;
}  // namespace

void MudRuts::start() {
    ruts_ = std::make_shared<RutStrip>(segments, fadingSegments, width);
    tracks_.assign(wheels.size(), Track{});
    if (strip) {
        strip->mesh = ruts_->mesh();
        strip->lods.clear();
    }
    slabs_.find(gameObject().scene());
}

std::optional<float> MudRuts::rutHeight(const WheelCollider& wheel) const {
    if (!wheel.isGrounded()) return std::nullopt;
    const Vec3 contact = wheel.groundPoint();
    if (const std::optional<float> top = slabs_.topAt(contact)) return std::max(*top, contact.y);
    const Collider* ground = wheel.groundCollider();
    if (ground && surfaceProperties(ground->surfaceAt(contact)).keepsRuts) return contact.y;
    return std::nullopt;
}

float MudRuts::surfaceHeight(Vec3 point, const Collider* ground, float near) const {
    float height = near;
    Physics::RaycastHit hit;
    const Vec3 above{point.x, near + kGroundSearch, point.z};
    // Only the tyre's own ground counts: a ray may meet the truck or a prop first.
    if (ground && Physics::raycast(above, {0.0f, -1.0f, 0.0f}, 2.0f * kGroundSearch, hit) && hit.collider == ground)
        height = hit.point.y;
    if (const std::optional<float> top = slabs_.topAt({point.x, height, point.z})) height = std::max(height, *top);
    return height;
}

RutStrip::Edge MudRuts::laidEdge(Vec3 point, Vec3 along, const Collider* ground) const {
    RutStrip::Edge edge = ruts_->edgeAt(point, along);
    edge.left.y = surfaceHeight(edge.left, ground, point.y) + lift;
    edge.middle.y = point.y + lift;
    edge.right.y = surfaceHeight(edge.right, ground, point.y) + lift;
    return edge;
}

void MudRuts::update() {
    if (!ruts_) return;
    for (std::size_t i = 0; i < wheels.size(); ++i)
        if (wheels[i]) follow(*wheels[i], tracks_[i]);
}

void MudRuts::follow(const WheelCollider& wheel, Track& track) {
    const std::optional<float> height = rutHeight(wheel);
    if (!height) {
        track = Track{};
        return;
    }
    const Vec3 contact = wheel.groundPoint();
    const Vec3 here{contact.x, *height, contact.z};
    if (!track.running || glm::distance(here, track.last) > kJumpMetres) {
        track = Track{};
        track.running = true;
        track.last = here;
        return;
    }
    const Vec3 travelled = here - track.last;
    if (glm::dot(travelled, travelled) < segmentLength * segmentLength) return;
    const Collider* ground = wheel.groundCollider();
    const RutStrip::Edge from = track.edged ? track.edge : laidEdge(track.last, travelled, ground);
    track.edge = laidEdge(here, travelled, ground);
    track.edged = true;
    ruts_->add(from, track.edge);
    track.last = here;
}
