#include "effects/MudRuts.h"

#include "platform/physics.h"
#include "platform/render.h"
#include "platform/surfaces.h"

namespace {
// A wheel that moves further than this in a frame was put somewhere (a restart, a teleport):
// its rut ends there rather than striping across the course.
constexpr float kJumpMetres = 3.0f;
}  // namespace

void MudRuts::start() {
    ruts_ = std::make_shared<RutStrip>(segments, fadingSegments, width);
    tracks_.assign(wheels.size(), Track{});
    if (strip) {
        strip->mesh = ruts_->mesh();
        strip->lods.clear();
    }
}

bool MudRuts::cutsRut(const WheelCollider& wheel) {
    if (!wheel.isGrounded()) return false;
    const Collider* ground = wheel.groundCollider();
    return ground && surfaceProperties(ground->surfaceAt(wheel.groundPoint())).keepsRuts;
}

void MudRuts::update() {
    if (!ruts_) return;
    for (std::size_t i = 0; i < wheels.size(); ++i)
        if (wheels[i]) follow(*wheels[i], tracks_[i]);
}

void MudRuts::follow(const WheelCollider& wheel, Track& track) {
    if (!cutsRut(wheel)) {
        track = Track{};
        return;
    }
    const Vec3 here = wheel.groundPoint() + Vec3(0.0f, lift, 0.0f);
    if (!track.running || glm::distance(here, track.last) > kJumpMetres) {
        track = Track{};
        track.running = true;
        track.last = here;
        return;
    }
    const Vec3 travelled = here - track.last;
    if (glm::dot(travelled, travelled) < segmentLength * segmentLength) return;
    const RutStrip::Edge from = track.edged ? track.edge : ruts_->edgeAt(track.last, travelled);
    track.edge = ruts_->edgeAt(here, travelled);
    track.edged = true;
    ruts_->add(from, track.edge);
    track.last = here;
}
