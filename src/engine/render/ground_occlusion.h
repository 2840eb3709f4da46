#pragma once
// What a bank, hill or wall of the ground hides from the camera, judged on the ground's own
// heightfield: a thing is hidden when the ground rises above every line from the eye to the top
// of its bounding sphere (its middle and both sides, as the eye sees it). Only ground near the
// eye counts, and only where it stands clear above the line, so that the ground drawn coarser
// far away never lets through what was left out.

#include <vector>

#include "platform/math.h"

struct ColliderGeometry;

class GroundOcclusion {
public:
    // Forgets the grounds of the last frame; keeps its room, so a frame allocates nothing.
    void beginFrame() { grounds_.clear(); }
    // A heightfield (see ColliderGeometry) placed by `localToWorld`; the same one twice is kept once.
    void addGround(const ColliderGeometry& field, const glm::mat4& localToWorld);
    bool hides(Vec3 eye, Vec3 centre, float radius) const;

    // Nearer than this, a thing is never hidden: the truck, and what stands just behind a bump.
    static constexpr float kNearest = 30.0f;
    // Only ground this near the eye hides anything (metres, along the ground); it is drawn in
    // full detail there.
    static constexpr float kReach = 150.0f;
    // How far above a line of sight the ground must rise to hide what is behind it (metres):
    // more than the ground drawn a step coarser strays from the heightfield within kReach.
    static constexpr float kClearance = 1.0f;

private:
    struct Ground {
        const ColliderGeometry* field;
        glm::mat4 worldToLocal;
        float highest;  // the field's highest sample, local metres
    };
    bool blocks(const Ground& ground, Vec3 eye, Vec3 target, float stopShort) const;

    std::vector<Ground> grounds_;
    // The highest sample of the field seen last, worked out again only when the field changes.
    const ColliderGeometry* highestOf_ = nullptr;
    float highest_ = 0.0f;
};
