// The sky's screen cells: only those that see the plain ground colour, well below the horizon and
// away from the sun, are left out.

#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/camera_view.h"
#include "engine/render/sky_cells.h"

namespace {

using engine::SkyCells;

const Vec3 kHighSun = glm::normalize(Vec3(-0.45f, 0.8f, -0.4f));

// A camera at the origin turned by pitch (down positive) and roll, degrees, looking along +z.
engine::CameraView camera(float pitchDegrees, float rollDegrees = 0.0f) {
    engine::CameraView view;
    view.position = Vec3(0.0f);
    view.rotation = glm::angleAxis(glm::radians(pitchDegrees), Vec3(1.0f, 0.0f, 0.0f)) *
                    glm::angleAxis(glm::radians(rollDegrees), Vec3(0.0f, 0.0f, 1.0f));
    view.fromScene = true;
    return view;
}

SkyCells chosen(const engine::CameraView& view, Vec3 towardSun = kHighSun) {
    SkyCells cells;
    cells.choose(glm::inverse(view.viewProjection()), view.position, towardSun);
    return cells;
}

// Whether the cell at (column, row), rows from the bottom, is among those kept.
bool kept(const SkyCells& cells, int column, int row) {
    const auto first = static_cast<std::uint16_t>(row * (SkyCells::kColumns + 1) + column);
    const std::span<const std::uint16_t> indices = cells.indices();
    for (std::size_t i = 0; i < indices.size(); i += 6)
        if (indices[i] == first) return true;
    return false;
}

constexpr int kAllCells = SkyCells::kColumns * SkyCells::kRows;

TEST(SkyCells, ALevelViewKeepsTheSkyAndDropsTheGroundAtItsFeet) {
    const engine::CameraView view = camera(0.0f);
    ASSERT_LT(view.forward().y, 1e-4f);
    const SkyCells cells = chosen(view);
    EXPECT_GT(cells.cellsKept(), kAllCells / 2);
    EXPECT_LT(cells.cellsKept(), kAllCells);
    for (int column = 0; column < SkyCells::kColumns; ++column) {
        EXPECT_TRUE(kept(cells, column, SkyCells::kRows - 1)) << "the top row sees the sky";
        EXPECT_TRUE(kept(cells, column, SkyCells::kRows / 2)) << "the horizon row is drawn";
        EXPECT_FALSE(kept(cells, column, 0)) << "30 degrees down sees only the ground";
    }
}

TEST(SkyCells, LookingUpKeepsEverythingAndLookingDownNothing) {
    EXPECT_EQ(chosen(camera(-60.0f)).cellsKept(), kAllCells);
    EXPECT_EQ(chosen(camera(75.0f)).cellsKept(), 0);
}

TEST(SkyCells, TheGlowOfALowSunIsDrawnBelowTheHorizon) {
    const engine::CameraView view = camera(40.0f);
    EXPECT_EQ(chosen(view).cellsKept(), 0) << "with the sun high and behind";
    const Vec3 lowSunAhead = glm::normalize(Vec3(0.0f, 0.05f, 1.0f));
    const SkyCells cells = chosen(view, lowSunAhead);
    EXPECT_GT(cells.cellsKept(), 0);
    EXPECT_TRUE(kept(cells, SkyCells::kColumns / 2, SkyCells::kRows - 1)) << "the cells towards the sun";
    EXPECT_FALSE(kept(cells, 0, 0)) << "but not those far from it";
}

TEST(SkyCells, ARolledViewKeepsTheSideTheSkyIsOn) {
    const SkyCells cells = chosen(camera(0.0f, 90.0f));
    int left = 0, right = 0;
    for (int row = 0; row < SkyCells::kRows; ++row) {
        left += kept(cells, 0, row) ? 1 : 0;
        right += kept(cells, SkyCells::kColumns - 1, row) ? 1 : 0;
    }
    EXPECT_NE(left == SkyCells::kRows, right == SkyCells::kRows) << "one edge of the screen is all sky";
    EXPECT_TRUE(left == 0 || right == 0) << "the other all ground";
}

}  // namespace
