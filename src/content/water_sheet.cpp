#include "content/water_sheet.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

namespace {

constexpr float kDeepTint = 0.6f;     // linear light, times the water's colour, in its middle
constexpr float kShallowTint = 0.9f;  // where the shore's band ends
constexpr int kLines = 5;             // each way: the two edges, the shore band's ends, the middle

// The lines of the grid along one side of `length`: edge, band, middle, band, edge.
std::array<float, kLines> gridLines(float length, float band) {
    const float half = length * 0.5f;
    return {-half, -half + band, 0.0f, half - band, half};
}

Vec4 depthColour(float fromEdge, float band, float toMiddle) {
    if (fromEdge < band) {
        const float t = fromEdge / band;
        return {Vec3(1.0f + (kShallowTint - 1.0f) * t), kWaterEdgeAlpha + (1.0f - kWaterEdgeAlpha) * t};
    }
    const float t = toMiddle > band ? (fromEdge - band) / (toMiddle - band) : 1.0f;
    return {Vec3(kShallowTint + (kDeepTint - kShallowTint) * t), 1.0f};
}

}  // namespace

std::shared_ptr<Mesh> waterSheetMesh(Vec2 size, float y) {
    auto mesh = std::make_shared<Mesh>();
    mesh->name = "WaterSheet";
    const float band = std::min({kWaterShoreWidth, size.x * 0.25f, size.y * 0.25f});
    const std::array<float, kLines> xs = gridLines(size.x, band);
    const std::array<float, kLines> zs = gridLines(size.y, band);
    const float toMiddle = std::min(size.x, size.y) * 0.5f;
    for (const float z : zs)
        for (const float x : xs) {
            const float fromEdge = std::min(size.x * 0.5f - std::abs(x), size.y * 0.5f - std::abs(z));
            mesh->positions.push_back({x, y, z});
            mesh->normals.push_back({0.0f, 1.0f, 0.0f});
            mesh->colors.push_back(depthColour(fromEdge, band, toMiddle));
        }
    for (std::uint32_t row = 0; row + 1 < kLines; ++row)
        for (std::uint32_t column = 0; column + 1 < kLines; ++column) {
            const std::uint32_t a = row * kLines + column, b = a + 1, c = a + kLines, d = c + 1;
            mesh->indices.insert(mesh->indices.end(), {a, c, b, b, c, d});
        }
    mesh->computeBounds();
    return mesh;
}
