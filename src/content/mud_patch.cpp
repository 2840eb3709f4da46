#include "content/mud_patch.h"

#include <cmath>
#include <cstdint>
#include <numbers>

namespace {

constexpr int kSegments = 28;
constexpr float kRoundness = 4.0f;   // a superellipse: square-ish, the corners rounded off
constexpr float kTopReach = 0.86f;   // of the outline: where the flat top meets the rim
constexpr float kRaggedness = 0.1f;  // how far in the outline wanders, of the outline

std::uint32_t seedOf(std::string_view name) {
    std::uint32_t h = 2166136261u;  // FNV-1a: the same on every platform
    for (const char c : name) h = (h ^ static_cast<unsigned char>(c)) * 16777619u;
    return h;
}

// How far in the outline wanders at `angle`, 0 to 1: two slow waves round the patch, their
// phases from the seed, so the edge bulges and dips rather than jumping from point to point.
float wander(float angle, std::uint32_t seed) {
    const float first = static_cast<float>(seed & 0xFFFFu) / 65536.0f * 6.2832f;
    const float second = static_cast<float>(seed >> 16) / 65536.0f * 6.2832f;
    return 0.5f + 0.3f * std::sin(3.0f * angle + first) + 0.2f * std::sin(5.0f * angle + second);
}

// The outline's point at `angle`, on the superellipse through the footprint's sides.
Vec2 outline(float angle, Vec2 half) {
    const float c = std::cos(angle), s = std::sin(angle);
    const float e = 2.0f / kRoundness;
    return {half.x * std::copysign(std::pow(std::abs(c), e), c), half.y * std::copysign(std::pow(std::abs(s), e), s)};
}

}  // namespace

std::shared_ptr<Mesh> mudPatchMesh(Vec2 size, float y, std::string_view name) {
    auto mesh = std::make_shared<Mesh>();
    mesh->name = "MudPatch";
    const std::uint32_t seed = seedOf(name);
    const Vec2 half = size * 0.5f;
    mesh->positions.push_back({0.0f, y, 0.0f});
    mesh->normals.push_back({0.0f, 1.0f, 0.0f});
    for (int i = 0; i < kSegments; ++i) {
        const float angle = 2.0f * std::numbers::pi_v<float> * static_cast<float>(i) / kSegments;
        const float reach = 1.0f - kRaggedness * wander(angle, seed);
        const Vec2 edge = outline(angle, half) * reach;
        const Vec2 top = edge * kTopReach;
        const Vec3 slope = glm::normalize(Vec3(edge.x - top.x, 0.0f, edge.y - top.y));
        mesh->positions.push_back({top.x, y, top.y});
        mesh->normals.push_back({0.0f, 1.0f, 0.0f});
        mesh->positions.push_back({edge.x, y - kMudRimSink, edge.y});
        mesh->normals.push_back(glm::normalize(Vec3(0.0f, 1.0f, 0.0f) + slope * 0.4f));
    }
    // Counter-clockwise seen from above: the angle turns from +x towards +z, so each triangle
    // goes centre, next, this one.
    for (std::uint32_t i = 0; i < kSegments; ++i) {
        const std::uint32_t next = (i + 1) % kSegments;
        const std::uint32_t top = 1 + 2 * i, rim = top + 1, nextTop = 1 + 2 * next, nextRim = nextTop + 1;
        mesh->indices.insert(mesh->indices.end(), {0, nextTop, top, top, nextTop, nextRim, top, nextRim, rim});
    }
    mesh->computeBounds();
    return mesh;
}
