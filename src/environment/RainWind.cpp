#include "environment/RainWind.h"

#include <cmath>

#include "platform/game_object.h"
#include "platform/render.h"
#include "platform/time.h"

namespace {
// Faster than this the camera was put somewhere (a restart, a teleport), not driven there.
constexpr float kCutSpeed = 60.0f;
// Seconds over which the camera's measured velocity settles: a follow camera's frames jitter.
constexpr float kViewerSmoothing = 0.15f;
constexpr Vec3 kUp{0.0f, 1.0f, 0.0f};

// A rotation whose forward is `fall` and whose up is as near `ahead` as the fall allows: the
// emit box's depth then runs ahead of the camera, whichever way the drops slant.
Quat fallingAlong(Vec3 fall, Vec3 ahead) {
    const Vec3 forward = glm::normalize(fall);
    Vec3 up = ahead - forward * glm::dot(ahead, forward);
    up = glm::dot(up, up) > 1e-6f ? glm::normalize(up) : Vec3(0.0f, 0.0f, 1.0f);
    const Vec3 right = glm::cross(up, forward);
    return glm::quat_cast(glm::mat3(right, up, forward));
}
}  // namespace

Vec3 RainWind::windNow() const {
    const auto t = static_cast<float>(Time::time());
    const float swing = 0.7f * std::sin(t * 0.53f) + 0.3f * std::sin(t * 1.71f + 1.3f);
    return wind * (1.0f + gusts * swing);
}

void RainWind::lateUpdate() {
    const float seconds = Time::deltaTime();
    const Vec3 now = windNow();
    bool followed = false;
    for (GameObject* rain : rains) {
        if (!rain) continue;
        if (!followed) {
            followViewer(rain->parent() ? *rain->parent() : *rain, seconds);
            followed = true;
        }
        if (rain->activeInHierarchy()) blow(*rain, now);
    }
}

void RainWind::followViewer(const GameObject& viewer, float seconds) {
    const Vec3 here = viewer.transform().position();
    if (seconds <= 0.0f) return;  // paused: the drops hang as they were last seen
    const Vec3 measured = seenViewer_ ? (here - lastViewer_) / seconds : Vec3(0.0f);
    lastViewer_ = here;
    seenViewer_ = true;
    if (glm::length(measured) > kCutSpeed) {
        viewerVelocity_ = Vec3(0.0f);
        return;
    }
    viewerVelocity_ += (measured - viewerVelocity_) * std::min(1.0f, seconds / kViewerSmoothing);
}

void RainWind::blow(GameObject& rain, Vec3 windNow) const {
    ParticleSystem* drops = rain.getComponent<ParticleSystem>();
    if (!drops) return;
    drops->viewerVelocity = viewerVelocity_;
    const Vec3 fall = windNow - kUp * std::max(drops->startSpeed, 1.0f);
    const GameObject* viewer = rain.parent();
    Vec3 ahead = viewer ? viewer->transform().forward() : Vec3(0.0f, 0.0f, 1.0f);
    ahead.y = 0.0f;
    rain.transform().setRotation(fallingAlong(fall, glm::dot(ahead, ahead) > 1e-6f ? ahead : Vec3(0.0f, 0.0f, 1.0f)));
}
