#pragma once
// Meshes made ready to draw: triangles reordered for the vertex cache, and simpler meshes for a
// distance made by meshoptimizer's simplifier.

#include <cstdint>
#include <span>
#include <vector>

#include "platform/render.h"

namespace engine {

// Reorders `mesh`'s triangles for the GPU's vertex cache and its vertices for fetching.
void optimiseForDrawing(Mesh& mesh);

// Up to three simpler meshes of `mesh` (about a half, a quarter and a tenth of its triangles),
// each kept only when it saves at least a quarter of the triangles of the one before, and each
// drawn once its largest error shrinks to about two pixels of a 720-pixel view, so a switch does
// not show. Meshes under 32 triangles get none.
std::vector<MeshLevel> makeDistanceLevels(const Mesh& mesh);

// Triangles to measure distances to.
class TriangleSet {
public:
    TriangleSet(std::span<const Vec3> positions, std::span<const std::uint32_t> indices);
    // The distance from `point` to the nearest triangle that faces the way of `facing` (less than
    // a right angle off, wound as the mesh is), or infinity; once one lies within `closeEnough`,
    // that one's.
    float distance(Vec3 point, Vec3 facing, float closeEnough = 0.0f) const;

private:
    struct Triangle {
        Vec3 a, b, c;
        Vec3 facing;
        Vec3 centre;
        float radius;
    };
    std::vector<Triangle> triangles_;
};

// The point of the triangle a, b, c nearest `p`.
Vec3 closestOnTriangle(Vec3 p, Vec3 a, Vec3 b, Vec3 c);

// Whether makeDistanceLevels makes any: a process that draws nothing (the headless runner) turns
// them off, as they are only ever drawn. On by default.
void setDistanceLevelsMade(bool made);

}  // namespace engine
