// The terrain's vertex colours follow the course's cell surfaces: white less the weight of firm
// dirt (red), wet mud (green), gravel (blue) and rock (alpha) around each sample.

#include <gtest/gtest.h>

#include <vector>

#include "content/ground_splat.h"
#include "platform/physics.h"

namespace {

// A field of 6 x 6 samples (5 x 5 cells), meadow but for column `trackColumn` of cells.
ColliderGeometry fieldWithTrack(SurfaceKind track, int trackColumn = 2) {
    ColliderGeometry field;
    field.rows = 6;
    field.columns = 6;
    field.heights.assign(36, 0.0f);
    field.cellSurfaces.assign(25, SurfaceKind::Grass);
    for (int r = 0; r < 5; ++r) field.cellSurfaces[static_cast<std::size_t>(r * 5 + trackColumn)] = track;
    return field;
}

Vec4 weightsAt(const std::vector<Vec4>& colours, int r, int c) { return Vec4(1.0f) - colours[static_cast<std::size_t>(r * 6 + c)]; }

struct Case {
    SurfaceKind kind;
    int channel;  // 0 firm dirt, 1 wet mud, 2 gravel, 3 rock
};

class GroundSplat : public ::testing::TestWithParam<Case> {};

TEST_P(GroundSplat, TheTrackSamplesCarryTheirLayerAndTheMeadowStaysWhite) {
    const Case c = GetParam();
    const std::vector<Vec4> colours = groundSplat(fieldWithTrack(c.kind));
    ASSERT_EQ(colours.size(), 36u);
    // Samples 2 and 3 of each row border the track's cells (between columns 2 and 3 of samples).
    for (int r = 1; r < 5; ++r) {
        EXPECT_NEAR(weightsAt(colours, r, 2)[c.channel], 0.5f, 1e-4f) << "half its cells are track";
        EXPECT_NEAR(weightsAt(colours, r, 3)[c.channel], 0.5f, 1e-4f);
        for (int other = 0; other < 4; ++other)
            if (other != c.channel) {
                EXPECT_NEAR(weightsAt(colours, r, 2)[other], 0.0f, 1e-4f);
            }
    }
    EXPECT_EQ(colours[0 * 6 + 5], Vec4(1.0f)) << "a far corner of meadow is white";
    EXPECT_LT(weightsAt(colours, 2, 0)[c.channel], 0.01f) << "beside the track the layer barely shows";
    if (c.channel < 3) {
        EXPECT_GT(weightsAt(colours, 2, 1)[c.channel], 0.0f) << "but a sample next to it still names the track's layer";
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, GroundSplat,
                         ::testing::Values(Case{SurfaceKind::Firm, 0}, Case{SurfaceKind::Mud, 1}, Case{SurfaceKind::Water, 1},
                                           Case{SurfaceKind::Gravel, 2}, Case{SurfaceKind::WetRock, 3}));

TEST(GroundSplatField, AFieldWithoutCellSurfacesOrOfTheWrongSizeHasNoColours) {
    ColliderGeometry field = fieldWithTrack(SurfaceKind::Mud);
    field.cellSurfaces.clear();
    EXPECT_TRUE(groundSplat(field).empty());
    field.cellSurfaces.assign(7, SurfaceKind::Mud);
    EXPECT_TRUE(groundSplat(field).empty()) << "a damaged field is drawn as meadow, not read out of bounds";
}

}  // namespace
