// The simpler meshes drawn for a distance: each takes over only where its shape is within about
// two pixels of the full mesh's, so a switch does not show, and each saves triangles.

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <string>
#include <vector>

#include "engine/assets/mesh_levels.h"
#include "fixtures/engine_fixture.h"
#include "platform/models.h"

namespace {

// Meshopt's own error is an estimate: a switch may move an edge a little more than the two
// pixels it aims at, never several.
constexpr float kMostPixelsMoved = 3.0f;

// The farthest the level's surface lies from the full mesh's, sampled at every corner, edge
// middle and middle of the full mesh's triangles, each against the level's triangles that face
// its way, in metres.
float largestDeviation(const Mesh& full, const Mesh& level) {
    const engine::TriangleSet surface(level.positions, level.indices);
    float largest = 0.0f;
    for (std::size_t i = 0; i + 2 < full.indices.size(); i += 3) {
        const Vec3 a = full.positions[full.indices[i]], b = full.positions[full.indices[i + 1]],
                   c = full.positions[full.indices[i + 2]];
        const Vec3 facing = glm::cross(b - a, c - a);
        for (const Vec3 p : {a, b, c, (a + b) * 0.5f, (b + c) * 0.5f, (c + a) * 0.5f, (a + b + c) / 3.0f})
            largest = std::max(largest, surface.distance(p, facing));
    }
    return largest;
}

class MeshLevels : public EngineFixture {};

TEST_F(MeshLevels, EachLevelTakesOverWhereItDiffersByAboutTwoPixels) {
    // Trees, bushes and stones stand by the hundred along a course; the truck is seen from near.
    for (const char* name : {"broadleaf_tree", "conifer", "bush", "rock", "boulder", "truck", "wheel"}) {
        int levels = 0;
        for (const ModelNode& node : Models::get(name)->nodes)
            for (const ModelPart& part : node.parts) {
                const Mesh& full = *part.mesh;
                const float radius = glm::length(full.boundsMax - full.boundsMin) * 0.5f;
                float before = std::numeric_limits<float>::max();
                std::size_t triangles = full.indices.size();
                for (const MeshLevel& level : part.lods) {
                    SCOPED_TRACE(std::string(name) + " " + full.name + " level of " +
                                 std::to_string(level.mesh->indices.size() / 3) + " triangles");
                    ++levels;
                    EXPECT_LT(level.belowScreenSize, before) << "levels come nearest first";
                    EXPECT_LE(level.mesh->indices.size(), triangles * 3 / 4) << "each level saves a quarter";
                    const float distance = radius / level.belowScreenSize;
                    const float pixels = largestDeviation(full, *level.mesh) / distance * kViewPixelsPerRadian;
                    EXPECT_LE(pixels, kMostPixelsMoved) << "at " << distance << " m";
                    before = level.belowScreenSize;
                    triangles = level.mesh->indices.size();
                }
            }
        EXPECT_GT(levels, 0) << name << " has simpler meshes for a distance";
    }
}

}  // namespace
