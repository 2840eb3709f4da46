#include "engine/assets/mesh_levels.h"

#include <array>
#include <cstdint>
#include <memory>

#include <meshoptimizer.h>

namespace engine {
namespace {

constexpr std::size_t kFewestTrianglesForLevels = 64;
bool levelsMade = true;

struct LevelStep {
    float triangleShare;    // of the full mesh
    float belowScreenSize;  // drawn when the object's radius over its distance is smaller
    float allowedError;     // of the mesh's extent
};
constexpr std::array<LevelStep, 2> kSteps{{{0.5f, 0.05f, 0.05f}, {0.2f, 0.015f, 0.2f}}};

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
    std::size_t previous = triangles;
    for (const LevelStep& step : kSteps) {
        const auto target = static_cast<std::size_t>(static_cast<float>(triangles) * step.triangleShare) * 3;
        std::vector<std::uint32_t> simpler(mesh.indices.size());
        std::size_t kept =
            meshopt_simplify(simpler.data(), mesh.indices.data(), mesh.indices.size(), &mesh.positions[0].x,
                             mesh.positions.size(), sizeof(Vec3), target, step.allowedError, 0, nullptr);
        // Flat-shaded models keep a vertex per face corner, which the careful simplifier may not
        // merge; the sloppy one welds by position.
        if (kept == 0 || kept / 3 > previous * 3 / 4)
            kept = meshopt_simplifySloppy(simpler.data(), mesh.indices.data(), mesh.indices.size(),
                                          &mesh.positions[0].x, mesh.positions.size(), sizeof(Vec3), target,
                                          step.allowedError, nullptr);
        if (kept == 0 || kept / 3 > previous * 3 / 4) continue;
        simpler.resize(kept);
        levels.push_back({withIndices(mesh, simpler), step.belowScreenSize});
        previous = kept / 3;
    }
    return levels;
}

}  // namespace engine
