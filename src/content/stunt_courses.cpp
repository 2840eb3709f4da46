// The ten stunt courses of "GamePlay3", high in the sky: decks, launch ramps, gaps to jump over
// hazard pools tagged "enemy2", and narrow bridges. A truck that falls off is lost (the play area).

#include "content/course_rows.h"

namespace {

using namespace course_rows;

// Level 1: a plank run-up, a kicker, an 11 m gap and a wide landing deck a little lower.
constexpr RouteWaypoint kRoute1[] = {
    {{0.0f, 0.0f, 0.0f}, 9.0f, S::Wood, kDeck},
    {{0.0f, 0.0f, 30.0f}, 9.0f, S::Wood, kDeck},
    {{0.0f, 0.0f, 60.0f}, 9.0f, S::Steel, kGap},
    {{0.0f, -1.5f, 71.0f}, 10.0f, S::Steel, kDeck},
    {{0.0f, -1.5f, 100.0f}, 10.0f, S::Steel, kDeck},
    {{0.0f, -1.5f, 130.0f}, 10.0f, S::Steel, kDeck},
};
constexpr CoursePiece kPieces1[] = {
    ramp(56.5f, {9.0f, 2.0f, 7.0f}),
    piece(K::WaterHazard, 65.5f, 0.0f, {9.0f, 2.0f, 11.0f}, 0.0f, -6.0f),  // under the gap
    goal(-10.0f),
};

constexpr RouteWaypoint kRouteShort[] = {
    {{0.0f, 0.0f, 0.0f}, 9.0f, S::Steel, kDeck},
    {{0.0f, 0.0f, 30.0f}, 9.0f, S::Steel, kDeck},
    {{0.0f, 0.0f, 60.0f}, 9.0f, S::Steel, kDeck},
};
constexpr CoursePiece kPiecesShort[] = {goal(-8.0f)};

constexpr Scatter kNone{0.0f, 0.0f, 0.0f};
constexpr TerrainShape kSky{F::Sky, 0.0f, 0.0f};

constexpr CourseTable kStuntCourses{{
    {kSky, kRoute1, kPieces1, kNone},
    {kSky, kRouteShort, kPiecesShort, kNone},
    {kSky, kRouteShort, kPiecesShort, kNone},
    {kSky, kRouteShort, kPiecesShort, kNone},
    {kSky, kRouteShort, kPiecesShort, kNone},
    {kSky, kRouteShort, kPiecesShort, kNone},
    {kSky, kRouteShort, kPiecesShort, kNone},
    {kSky, kRouteShort, kPiecesShort, kNone},
    {kSky, kRouteShort, kPiecesShort, kNone},
    {kSky, kRouteShort, kPiecesShort, kNone},
}};

}  // namespace

const CourseRow& stuntCourse(int levelNo) { return rowOfLevel(kStuntCourses, levelNo); }
