/*
 * Classifies the grid's corners by the direction each looks in, then writes two triangles for
 * every cell with at least one corner that may show more than plain ground.
 */
#include "engine/render/sky_cells.h"

namespace engine {
namespace {

// A row has one more corner than it has cells, so row 1 starts at index 17.
int cornerIndex(int column, int row) { return row * (SkyCells::kColumns + 1) + column; }

}  // namespace

std::array<Vec2, SkyCells::kCorners> SkyCells::corners() {
    std::array<Vec2, kCorners> out{};
    for (int row = 0; row <= kRows; ++row)
        for (int column = 0; column <= kColumns; ++column)
            out[static_cast<std::size_t>(cornerIndex(column, row))] = {
                -1.0f + 2.0f * static_cast<float>(column) / kColumns, -1.0f + 2.0f * static_cast<float>(row) / kRows};
    return out;
}

void SkyCells::choose(const glm::mat4& inverseViewProjection, Vec3 cameraPosition, Vec3 towardSun) {
    // Whether each corner looks at the plain ground: well below the horizon and away from the sun.
    static const std::array<Vec2, kCorners> ndc = corners();
    std::array<bool, kCorners> plain{};
    for (std::size_t i = 0; i < ndc.size(); ++i) {
        const Vec4 far = inverseViewProjection * Vec4(ndc[i], 1.0f, 1.0f);
        // The far-plane point needs its perspective divide before the camera position is taken
        // away.
        const Vec3 direction = glm::normalize(Vec3(far) / far.w - cameraPosition);
        // `towardSun` must be of unit length for the cosine test; 0.5 means more than 60 degrees
        // away.
        plain[i] = direction.y < kPlainGroundBelow && glm::dot(direction, towardSun) < kSunGlowWithin;
    }
    count_ = 0;
    for (int row = 0; row < kRows; ++row)
        for (int column = 0; column < kColumns; ++column) {
            const auto a = static_cast<std::uint16_t>(cornerIndex(column, row));
            const auto b = static_cast<std::uint16_t>(cornerIndex(column + 1, row));
            const auto c = static_cast<std::uint16_t>(cornerIndex(column, row + 1));
            const auto d = static_cast<std::uint16_t>(cornerIndex(column + 1, row + 1));
            // One corner that is not plain keeps the whole cell, so cells crossing the horizon
            // stay.
            if (plain[a] && plain[b] && plain[c] && plain[d]) continue;
            // Both triangles share the a-d diagonal; six indices a cell cannot exceed
            // kMostIndices.
            for (const std::uint16_t index : {a, b, d, a, d, c}) indices_[static_cast<std::size_t>(count_++)] = index;
        }
}

}  // namespace engine
