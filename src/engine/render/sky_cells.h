#pragma once
// The sky is drawn over a grid of screen cells. Below the horizon it is one flat colour (the
// ground seen from a hill, in the fog), which the frame is cleared to beforehand; the cells that
// would show only that are left out, so a software rasteriser does not depth-test the whole
// screen for the sky.

#include <array>
#include <cstdint>
#include <span>

#include "platform/math.h"

namespace engine {

class SkyCells {
public:
    static constexpr int kColumns = 16;
    static constexpr int kRows = 9;
    static constexpr int kCorners = (kColumns + 1) * (kRows + 1);
    static constexpr int kMostIndices = kColumns * kRows * 6;
    // Directions further below the horizon than this see the plain ground colour.
    static constexpr float kPlainGroundBelow = -0.1f;
    // Directions closer to the sun than this (cosine) may catch its glow, also below the horizon.
    static constexpr float kSunGlowWithin = 0.5f;

    // The cells' corners in normalised device coordinates, row by row from the bottom left.
    static std::array<Vec2, kCorners> corners();

    // Keeps the cells that may show more than the plain ground colour, as triangle indices into
    // corners().
    void choose(const glm::mat4& inverseViewProjection, Vec3 cameraPosition, Vec3 towardSun);
    std::span<const std::uint16_t> indices() const { return {indices_.data(), static_cast<std::size_t>(count_)}; }
    int cellsKept() const { return count_ / 6; }

private:
    std::array<std::uint16_t, kMostIndices> indices_{};
    int count_ = 0;
};

}  // namespace engine
