#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "content/course_dressing.h"
#include "content/heightfield_piece.h"
#include "content/material_set.h"
#include "content/mesh_shapes.h"
#include "platform/game_object.h"
#include "platform/render.h"
#include "platform/scene.h"

namespace {

constexpr float kFarCell = 50.0f;      // metres between the far land's samples
constexpr float kFarReach = 1450.0f;   // metres from the course's middle: the camera's far plane
constexpr float kSkyDrop = 320.0f;     // how far below a sky course its land lies
// The far land is drawn in pieces of 8 x 8 cells (400 m), so the three quarters of it outside
// the view are culled whole instead of having every vertex shaded and clipped.
constexpr int kFarPieceCells = 8;

float smoothstep(float edge0, float edge1, float x) {
    const float t = std::clamp((x - edge0) / (edge1 - edge0), 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

float mountains(Vec2 p) {
    return 0.5f + 0.3f * std::sin(p.x * 0.0041f + 0.7f) * std::cos(p.y * 0.0037f) +
           0.2f * std::sin(p.x * 0.011f - p.y * 0.009f + 1.9f);
}

// The far land's cells that lie wholly under the course's own ground are never seen, but a
// software rasteriser would shade them all before the ground above hid them: they go.
void dropCellsUnder(Mesh& land, Vec2 halfCourse) {
    auto underCourse = [&](std::uint32_t vertex) {
        const Vec3& p = land.positions[vertex];
        return std::abs(p.x) <= halfCourse.x && std::abs(p.z) <= halfCourse.y;
    };
    std::vector<std::uint32_t>& indices = land.indices;
    std::size_t kept = 0;
    for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
        if (underCourse(indices[i]) && underCourse(indices[i + 1]) && underCourse(indices[i + 2])) continue;
        for (std::size_t k = 0; k < 3; ++k) indices[kept++] = indices[i + k];
    }
    indices.resize(kept);
    indices.shrink_to_fit();
}

// Keeps only the vertices the triangles use, and bounds the piece by them.
void dropUnusedVertices(Mesh& piece) {
    constexpr std::uint32_t kUnused = 0xffffffffu;
    std::vector<std::uint32_t> newIndex(piece.positions.size(), kUnused);
    std::vector<Vec3> positions, normals;
    std::vector<Vec2> uvs;
    for (std::uint32_t& index : piece.indices) {
        if (newIndex[index] == kUnused) {
            newIndex[index] = static_cast<std::uint32_t>(positions.size());
            positions.push_back(piece.positions[index]);
            normals.push_back(piece.normals[index]);
            if (!piece.uvs.empty()) uvs.push_back(piece.uvs[index]);
        }
        index = newIndex[index];
    }
    positions.shrink_to_fit();
    normals.shrink_to_fit();
    uvs.shrink_to_fit();
    piece.positions = std::move(positions);
    piece.normals = std::move(normals);
    piece.uvs = std::move(uvs);
    piece.boundsMin = piece.boundsMax = piece.positions.front();
    for (const Vec3& p : piece.positions) {
        piece.boundsMin = glm::min(piece.boundsMin, p);
        piece.boundsMax = glm::max(piece.boundsMax, p);
    }
}

}  // namespace

void buildFarLand(const CourseSite& site, const std::string& name, const TerrainGrid& grid, const TerrainShape& shape) {
    const int samples = static_cast<int>(2.0f * kFarReach / kFarCell) + 1;
    const Vec2 halfCourse{static_cast<float>(grid.columns - 1) * grid.cellSize * 0.5f,
                          static_cast<float>(grid.rows - 1) * grid.cellSize * 0.5f};
    float highest = grid.lowestTrack;
    for (const float h : grid.heights) highest = std::max(highest, h);
    const bool sky = shape.form == TerrainForm::Sky;

    std::vector<float> heights(static_cast<std::size_t>(samples * samples));
    for (int r = 0; r < samples; ++r) {
        for (int c = 0; c < samples; ++c) {
            const Vec2 local{(static_cast<float>(c) - static_cast<float>(samples - 1) * 0.5f) * kFarCell,
                             (static_cast<float>(r) - static_cast<float>(samples - 1) * 0.5f) * kFarCell};
            const Vec2 world = grid.centre + local;
            float h = 0.0f;
            if (sky) {
                h = grid.lowestTrack - kSkyDrop + 90.0f * mountains(world);
            } else {
                // How far outside the course's own ground; the land under it sinks out of sight.
                const Vec2 outside = glm::max(glm::abs(local) - halfCourse, Vec2(0.0f));
                const float beyond = std::max(outside.x, outside.y);
                h = beyond < kFarCell ? grid.lowestTrack - 40.0f
                                      : highest + 2.0f + 90.0f * smoothstep(0.0f, 1100.0f, beyond) * mountains(world);
            }
            heights[static_cast<std::size_t>(r * samples + c)] = h;
        }
    }
    const std::shared_ptr<Mesh> whole = heightfieldMesh(samples, samples, kFarCell, heights);
    GameObject& land = site.scene.createObject(name, &site.root);
    land.transform().setPosition(coursePoint(site.start, {grid.centre.x, 0.0f, grid.centre.y}));
    land.transform().setEulerAngles({0.0f, site.start.heading, 0.0f});
    int index = 0;
    for (const GridSpan& span : heightfieldSpans(samples, samples, kFarPieceCells)) {
        std::shared_ptr<Mesh> piece = heightfieldPiece(*whole, samples, span, 1);
        if (!sky) dropCellsUnder(*piece, halfCourse);
        if (piece->indices.empty()) continue;
        dropUnusedVertices(*piece);
        GameObject& part = site.scene.createObject(name + "Piece" + std::to_string(++index), &land);
        auto& renderer = part.addComponent<MeshRenderer>();
        renderer.mesh = std::move(piece);
        renderer.material = materialSet().farLand;
        renderer.castShadows = false;
    }
}
