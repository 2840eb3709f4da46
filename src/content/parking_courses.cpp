// The ten parking courses, shared by "GamePlay2" and the timed "GamePlay22": tight tracks lined
// with barriers tagged "Enemy" and hazard volumes tagged "enemy2", each ending in a walled bay.

#include "content/course_rows.h"

namespace {

using namespace course_rows;

// Level 1: a water hole and a mud hole beside a gently winding track, cones, and a walled bay.
constexpr RouteWaypoint kRoute1[] = {
    {{0.0f, 0.0f, 0.0f}, 6.0f, S::Firm},   {{0.0f, 0.0f, 30.0f}, 6.0f, S::Gravel},
    {{6.0f, 0.0f, 62.0f}, 6.0f, S::Firm},  {{-4.0f, 0.0f, 100.0f}, 6.0f, S::Gravel},
    {{-2.0f, 0.0f, 138.0f}, 6.0f, S::Firm}, {{8.0f, 0.0f, 172.0f}, 7.0f, S::Concrete},
    {{8.0f, 0.0f, 200.0f}, 7.0f, S::Concrete},
};
constexpr CoursePiece kPieces1[] = {
    piece(K::WaterHazard, 42.0f, -7.5f, {6.0f, 1.2f, 9.0f}),
    barrier(48.0f, 4.5f, {0.5f, 1.2f, 5.0f}),
    piece(K::MudHazard, 118.0f, 7.0f, {6.0f, 1.5f, 10.0f}),
    prop(P::Cone, 84.0f, -3.6f),
    prop(P::Cone, 88.0f, -3.6f),
    prop(P::Cone, 92.0f, -3.6f),
    barrier(-8.0f, -5.0f, {1.0f, 1.6f, 12.0f}),
    barrier(-8.0f, 5.0f, {1.0f, 1.6f, 12.0f}),
    barrier(-0.5f, 0.0f, {11.0f, 1.6f, 1.0f}),
    goal(-9.0f),
};

constexpr RouteWaypoint kRouteShort[] = {
    {{0.0f, 0.0f, 0.0f}, 8.0f, S::Firm},
    {{0.0f, 0.0f, 30.0f}, 8.0f, S::Firm},
    {{0.0f, 0.0f, 58.0f}, 9.0f, S::Concrete},
};
constexpr CoursePiece kPiecesShort[] = {goal(-8.0f)};

constexpr Scatter kYard{3.0f, 6.0f, 2.0f};
constexpr TerrainShape kBanks{F::Banks, 7.0f, 1.0f};

constexpr CourseTable kParkingCourses{{
    {kBanks, kRoute1, kPieces1, kYard},
    {kBanks, kRouteShort, kPiecesShort, kYard},
    {kBanks, kRouteShort, kPiecesShort, kYard},
    {kBanks, kRouteShort, kPiecesShort, kYard},
    {kBanks, kRouteShort, kPiecesShort, kYard},
    {kBanks, kRouteShort, kPiecesShort, kYard},
    {kBanks, kRouteShort, kPiecesShort, kYard},
    {kBanks, kRouteShort, kPiecesShort, kYard},
    {kBanks, kRouteShort, kPiecesShort, kYard},
    {kBanks, kRouteShort, kPiecesShort, kYard},
}};

}  // namespace

const CourseRow& parkingCourse(int levelNo) { return rowOfLevel(kParkingCourses, levelNo); }
