#pragma once
// The wind in the rain: each rain object's drops fall slanted along the wind, which gusts, and
// their streaks are drawn as the moving camera sees them (ParticleSystem::viewerVelocity), so a
// truck driving into the rain sees the streaks lean towards it. The rain objects ride on the
// camera; each frame their fall is turned to the wind, their box kept level ahead of the camera.

#include <vector>

#include "platform/behaviour.h"
#include "platform/math.h"

class GameObject;

class RainWind : public Behaviour {
public:
    std::vector<GameObject*> rains;
    Vec3 wind{2.6f, 0.0f, 1.2f};  // m/s, level: the mean wind the drops drift with
    float gusts = 0.35f;          // how far the wind's strength swings about its mean, 0 to 1

    void lateUpdate() override;
    // The wind now, with its gust.
    Vec3 windNow() const;
    // The camera's velocity the streaks are drawn against, m/s (smoothed).
    Vec3 viewerVelocity() const { return viewerVelocity_; }

private:
    void followViewer(const GameObject& viewer, float seconds);
    void blow(GameObject& rain, Vec3 windNow) const;

    Vec3 lastViewer_{0.0f};
    Vec3 viewerVelocity_{0.0f};
    bool seenViewer_ = false;
};
