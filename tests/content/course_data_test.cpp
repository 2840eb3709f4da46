// The course rows of the three modes, checked as data: each route starts at the truck and stays
// inside its play area, its pieces stand along it, it has one goal at its end, and the levels
// of a mode grow from a short first course to a last one two to four times as long.

#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <numeric>
#include <string>
#include <vector>

#include "content/course_data.h"
#include "content/course_route.h"
#include "content/course_terrain.h"

namespace {

// Each mode is a name and a function from a level number, counted from 1, to its course row, and
// every test below runs once per mode. The tests build a `RouteTrack` from the row's route to get
// lengths and samples; the first also shapes the terrain around that track and looks the samples
// up in its grid. Nothing is loaded as a scene.
struct ModeCourses {
    const char* name;
    const CourseRow& (*course)(int);
};

const ModeCourses kModes[] = {{"Cargo", cargoCourse}, {"Parking", parkingCourse}, {"Stunt", stuntCourse}};

// GoogleTest appends this to the test's name, so the names in `kModes` must be unique and free of
// spaces or punctuation.
std::string modeName(const ::testing::TestParamInfo<ModeCourses>& tested) { return tested.param.name; }

class EveryCourse : public ::testing::TestWithParam<ModeCourses> {};

TEST_P(EveryCourse, RouteStartsAtTheTruckAndStaysInsideThePlayArea) {
    for (int level = 1; level <= kCourseCount; ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        const CourseRow& row = GetParam().course(level);
        // Stops here on a short route, since `front()` on an empty one would be undefined.
        ASSERT_GE(row.route.size(), 2u);
        EXPECT_EQ(row.route.front().point, Vec3(0.0f));
        EXPECT_NE(row.route.front().stretch, StretchKind::Gap) << "the truck starts on something";
        const RouteTrack route(row.route);
        const TerrainGrid grid = shapeTerrain(row.terrain, route);
        std::size_t outside = 0;
        for (const RouteSample& sample : route.samples()) {
            // Position in cells from the grid's first sample, then rounded to the nearest sample:
            // 5.2 m at a cell size of 2 is 2.6, so column 3.
            const Vec2 local = (Vec2(sample.point.x, sample.point.z) - grid.samplePoint(0, 0)) / grid.cellSize;
            const int c = static_cast<int>(std::lround(local.x));
            const int r = static_cast<int>(std::lround(local.y));
            // The range tests come first so that the row-by-row index into `playable` is evaluated
            // only for a sample on the grid.
            const bool inside = c >= 0 && r >= 0 && c < grid.columns && r < grid.rows &&
                                grid.playable[static_cast<std::size_t>(r * grid.columns + c)] != 0;
            if (!inside) ++outside;
            // Only ground stretches are held to the terrain's height; other stretches and sky
            // courses are exempt.
            if (row.terrain.form != TerrainForm::Sky && sample.stretch == StretchKind::Ground) {
                EXPECT_NEAR(grid.heightAt({sample.point.x, sample.point.z}), sample.point.y, 0.35f)
                    << "the ground carries the track " << sample.along << " m along";
            }
        }
        EXPECT_EQ(outside, 0u) << "route samples outside the play area";
    }
}

TEST_P(EveryCourse, HasOneGoalAtItsEndAndEveryPieceAlongIt) {
    for (int level = 1; level <= kCourseCount; ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        const CourseRow& row = GetParam().course(level);
        const RouteTrack route(row.route);
        int goals = 0;
        for (const CoursePiece& piece : row.pieces) {
            // A negative `along` counts back from the route's end: -10 on a 200 m route stands at
            // 190, which passes the goal check below, as it is beyond 184.
            const float along = piece.along < 0.0f ? route.length() + piece.along : piece.along;
            EXPECT_GE(along, 0.0f);
            EXPECT_LE(along, route.length());
            if (piece.kind != PieceKind::Goal) continue;
            ++goals;
            EXPECT_GT(along, route.length() - 16.0f) << "the goal closes the route";
            EXPECT_EQ(piece.across, 0.0f) << "the goal is on the track";
        }
        EXPECT_EQ(goals, 1);
    }
}

TEST_P(EveryCourse, TheLevelsGrowFromAShortFirstToALongLast) {
    std::vector<float> lengths;
    for (int level = 1; level <= kCourseCount; ++level) lengths.push_back(RouteTrack(GetParam().course(level).route).length());
    // Each later level is compared with the first, not with the one before it, so a level may be
    // shorter than its predecessor. Index 1 is level 2, hence `i + 1`.
    for (std::size_t i = 1; i < lengths.size(); ++i) EXPECT_GT(lengths[i], lengths[0]) << "level " << i + 1;
    EXPECT_GE(lengths.back(), 2.0f * lengths.front());
    EXPECT_LE(lengths.back(), 4.0f * lengths.front());
    // The split after five needs at least five courses, or the iterators would run past the end.
    const float firstHalf = std::accumulate(lengths.begin(), lengths.begin() + 5, 0.0f);
    const float secondHalf = std::accumulate(lengths.begin() + 5, lengths.end(), 0.0f);
    EXPECT_GT(secondHalf, firstHalf);
}

TEST_P(EveryCourse, TheLastLevelHasMoreToGetWrongThanTheFirst) {
    // Counts by exclusion: a new piece kind is a hazard here unless it is added to this condition.
    auto hazards = [&](int level) {
        int count = 0;
        for (const CoursePiece& piece : GetParam().course(level).pieces)
            if (piece.kind != PieceKind::Prop && piece.kind != PieceKind::Goal && piece.kind != PieceKind::MudoffZone) ++count;
        return count;
    };
    EXPECT_GT(hazards(kCourseCount), hazards(1));
}

INSTANTIATE_TEST_SUITE_P(Modes, EveryCourse, ::testing::ValuesIn(kModes), modeName);

}  // namespace
