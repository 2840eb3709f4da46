#include "engine/assets/mesh_levels.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>

#include <meshoptimizer.h>

namespace engine {
namespace {

constexpr std::size_t kFewestTrianglesForLevels = 32;
bool levelsMade = true;

// Each level aims at this share of the full mesh's triangles.
constexpr std::array<float, 3> kTriangleShares{0.5f, 0.25f, 0.1f};
// A level is drawn from where its largest error covers at most this many pixels of a 720-pixel
// view, so a switch moves no edge further.
constexpr float kMostPixelsOfError = 2.0f;

// Where a level whose largest error is `error` metres may stand in for a mesh of bounding
// radius `radius`: the radius over the distance below which that error is small enough.
float screenSizeFor(float radius, float error) {
    return radius * kMostPixelsOfError / (std::max(error, 1e-6f) * kViewPixelsPerRadian);
}

// The triangles of a simpler `mesh` of about `targetTriangles`. The careful simplifier keeps the
// outline; where it cannot get below `mostTriangles` (flat-shaded models keep a vertex per face
// corner, which it may not merge) the sloppy one welds by position.
std::vector<std::uint32_t> simplified(const Mesh& mesh, std::size_t targetTriangles, std::size_t mostTriangles) {
    std::vector<std::uint32_t> simpler(mesh.indices.size());
    std::size_t kept = meshopt_simplify(simpler.data(), mesh.indices.data(), mesh.indices.size(), &mesh.positions[0].x,
                                        mesh.positions.size(), sizeof(Vec3), targetTriangles * 3, 1.0f);
    if (kept == 0 || kept / 3 > mostTriangles)
        kept = meshopt_simplifySloppy(simpler.data(), mesh.indices.data(), mesh.indices.size(), &mesh.positions[0].x,
                                      mesh.positions.size(), sizeof(Vec3), targetTriangles * 3, 1.0f);
    simpler.resize(kept);
    return simpler;
}

// How far the simpler triangles `kept` stray from `mesh`: the farthest any corner of its
// triangles lies from those of them facing the same way, in metres. Facing counts: a pane seen
// from both sides keeps both. A corner the simpler mesh keeps lies on it. (The simplifiers' own
// error figures are estimates that miss much of it on flat-shaded models.)
float deviation(const Mesh& mesh, const std::vector<std::uint32_t>& kept) {
    std::vector<bool> onLevel(mesh.positions.size(), false);
    for (const std::uint32_t index : kept) onLevel[index] = true;
    const TriangleSet level(mesh.positions, kept);
    float largest = 0.0f;
    for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        const Vec3 a = mesh.positions[mesh.indices[i]];
        const Vec3 facing = glm::cross(mesh.positions[mesh.indices[i + 1]] - a, mesh.positions[mesh.indices[i + 2]] - a);
        for (std::size_t k = 0; k < 3; ++k) {
            const std::uint32_t corner = mesh.indices[i + k];
            if (!onLevel[corner]) largest = std::max(largest, level.distance(mesh.positions[corner], facing, largest));
        }
    }
    return largest;
}

// A copy of `mesh`'s vertices with only the triangles `indices` keeps, unused vertices dropped.
std::shared_ptr<Mesh> withIndices(const Mesh& mesh, const std::vector<std::uint32_t>& indices) {
    auto level = std::make_shared<Mesh>();
    level->name = mesh.name + "_lod";
    std::vector<std::uint32_t> remap(mesh.positions.size(), UINT32_MAX);
    for (std::uint32_t index : indices) {
        if (remap[index] == UINT32_MAX) {
            remap[index] = static_cast<std::uint32_t>(level->positions.size());
            level->positions.push_back(mesh.positions[index]);
            if (!mesh.normals.empty()) level->normals.push_back(mesh.normals[index]);
            if (!mesh.uvs.empty()) level->uvs.push_back(mesh.uvs[index]);
            if (!mesh.colors.empty()) level->colors.push_back(mesh.colors[index]);
        }
        level->indices.push_back(remap[index]);
    }
    level->computeBounds();
    return level;
}

}  // namespace

Vec3 closestOnTriangle(Vec3 p, Vec3 a, Vec3 b, Vec3 c) {
    const Vec3 ab = b - a, ac = c - a, ap = p - a;
    const float d1 = glm::dot(ab, ap), d2 = glm::dot(ac, ap);
    if (d1 <= 0.0f && d2 <= 0.0f) return a;
    const Vec3 bp = p - b;
    const float d3 = glm::dot(ab, bp), d4 = glm::dot(ac, bp);
    if (d3 >= 0.0f && d4 <= d3) return b;
    const float vc = d1 * d4 - d3 * d2;
    if (vc <= 0.0f && d1 >= 0.0f && d3 <= 0.0f) return a + ab * (d1 / (d1 - d3));
    const Vec3 cp = p - c;
    const float d5 = glm::dot(ab, cp), d6 = glm::dot(ac, cp);
    if (d6 >= 0.0f && d5 <= d6) return c;
    const float vb = d5 * d2 - d1 * d6;
    if (vb <= 0.0f && d2 >= 0.0f && d6 <= 0.0f) return a + ac * (d2 / (d2 - d6));
    const float va = d3 * d6 - d5 * d4;
    if (va <= 0.0f && d4 - d3 >= 0.0f && d5 - d6 >= 0.0f) return b + (c - b) * ((d4 - d3) / ((d4 - d3) + (d5 - d6)));
    const float scale = 1.0f / (va + vb + vc);
    return a + ab * (vb * scale) + ac * (vc * scale);
}

TriangleSet::TriangleSet(std::span<const Vec3> positions, std::span<const std::uint32_t> indices) {
    triangles_.reserve(indices.size() / 3);
    for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
        Triangle t{positions[indices[i]], positions[indices[i + 1]], positions[indices[i + 2]], {}, {}, 0.0f};
        t.facing = glm::cross(t.b - t.a, t.c - t.a);
        t.centre = (t.a + t.b + t.c) / 3.0f;
        t.radius = std::max({glm::length(t.a - t.centre), glm::length(t.b - t.centre), glm::length(t.c - t.centre)});
        triangles_.push_back(t);
    }
}

float TriangleSet::distance(Vec3 point, Vec3 facing, float closeEnough) const {
    float nearest = std::numeric_limits<float>::max();
    for (const Triangle& t : triangles_) {
        if (nearest <= closeEnough) break;
        const Vec3 offset = point - t.centre;
        const float reach = nearest + t.radius;  // no nearer point is farther than this from the middle
        if (glm::dot(t.facing, facing) <= 0.0f || glm::dot(offset, offset) >= reach * reach) continue;
        nearest = std::min(nearest, glm::length(point - closestOnTriangle(point, t.a, t.b, t.c)));
    }
    return nearest;
}

void optimiseForDrawing(Mesh& mesh) {
    if (mesh.indices.empty() || mesh.positions.empty()) return;
    std::vector<std::uint32_t> ordered(mesh.indices.size());
    meshopt_optimizeVertexCache(ordered.data(), mesh.indices.data(), mesh.indices.size(), mesh.positions.size());
    // Fetch order: vertex i of the new mesh is the one first met by the new triangles.
    std::vector<std::uint32_t> remap(mesh.positions.size());
    const std::size_t used = meshopt_optimizeVertexFetchRemap(remap.data(), ordered.data(), ordered.size(),
                                                               mesh.positions.size());
    meshopt_remapIndexBuffer(mesh.indices.data(), ordered.data(), ordered.size(), remap.data());
    auto remapped = [&](auto& stream) {
        if (stream.empty()) return;
        auto copy = stream;
        stream.resize(used);
        meshopt_remapVertexBuffer(stream.data(), copy.data(), copy.size(), sizeof(copy[0]), remap.data());
    };
    remapped(mesh.positions);
    remapped(mesh.normals);
    remapped(mesh.uvs);
    remapped(mesh.colors);
}

void setDistanceLevelsMade(bool made) { levelsMade = made; }

std::vector<MeshLevel> makeDistanceLevels(const Mesh& mesh) {
    std::vector<MeshLevel> levels;
    const std::size_t triangles = mesh.indices.size() / 3;
    if (!levelsMade || triangles < kFewestTrianglesForLevels) return levels;
    const float radius = glm::length(mesh.boundsMax - mesh.boundsMin) * 0.5f;
    std::size_t previous = triangles;
    for (const float share : kTriangleShares) {
        const auto target = static_cast<std::size_t>(static_cast<float>(triangles) * share);
        std::vector<std::uint32_t> simpler = simplified(mesh, target, previous * 3 / 4);
        if (simpler.empty() || simpler.size() / 3 > previous * 3 / 4) continue;
        const float below = screenSizeFor(radius, deviation(mesh, simpler));
        // A simpler level as exact as the one before replaces it.
        while (!levels.empty() && levels.back().belowScreenSize <= below) levels.pop_back();
        levels.push_back({withIndices(mesh, simpler), below});
        previous = simpler.size() / 3;
    }
    return levels;
}

}  // namespace engine
