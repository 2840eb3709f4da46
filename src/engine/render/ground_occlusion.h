#pragma once
// What a bank, hill or wall of the ground hides from the camera, judged on the ground's own
// heightfield: a thing is hidden when the ground rises above every line from the eye to the top
// of its bounding sphere (its middle and both sides, as the eye sees it). Only ground near the
// eye counts, and only where it stands clear above the line, so that the ground drawn coarser
// far away never lets through what was left out.

#include <cstddef>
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
    // Forgets what it worked out about the fields it was given (call when a scene goes).
    void forgetFields() { fields_.clear(); }

    // Nearer than this, a thing is never hidden: the truck, and what stands just behind a bump.
    static constexpr float kNearest = 30.0f;
    // Only ground this near the eye hides anything (metres, along the ground); it is drawn in
    // full detail there.
    static constexpr float kReach = 150.0f;
    // How far above a line of sight the ground must rise to hide what is behind it (metres):
    // more than the ground drawn a step coarser strays from the heightfield within kReach.
    static constexpr float kClearance = 1.0f;

private:
    // What is worked out once per heightfield: its highest sample, and the highest of each block
    // of kBlockCells x kBlockCells cells, so a line passes over most of the ground without a look
    // at its cells.
    struct Field {
        const ColliderGeometry* geometry;
        const float* heights;  // with the size, tells a new field made where a freed one was
        int columns, rows;
        float highest;  // local metres
        int blockColumns;
        std::vector<float> blockHighest;  // row-major
    };
    static constexpr int kBlockCells = 4;
    struct Ground {
        std::size_t field;  // in fields_
        glm::mat4 worldToLocal;
    };
    std::size_t fieldOf(const ColliderGeometry& geometry);
    bool blocks(const Ground& ground, Vec3 eye, Vec3 target, float stopShort) const;

    std::vector<Ground> grounds_;
    std::vector<Field> fields_;
};
