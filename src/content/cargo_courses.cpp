// The ten cargo courses, shared by "GamePlay" and the timed "GamePlay1". Each runs from the
// level's start to a goal bay tagged "parking" through mud, fords, drag zones and barriers
// tagged "Enemy", over climbs where a load driven hard comes off the bed.

#include <cassert>

#include "content/course_rows.h"

namespace {

using namespace course_rows;

// Level 1: a gentle valley: a drag zone in the mud, barriers, a steady hill, a ford and a hump.
constexpr RouteWaypoint kRoute1[] = {
    {{0.0f, 0.0f, 0.0f}, 7.0f, S::Firm},   {{0.0f, 0.0f, 40.0f}, 7.0f, S::Gravel},
    {{-8.0f, 0.0f, 80.0f}, 7.0f, S::Mud},  {{-10.0f, 1.5f, 118.0f}, 7.0f, S::Firm},
    {{-2.0f, 6.0f, 145.0f}, 7.0f, S::Firm}, {{10.0f, 2.5f, 180.0f}, 7.0f, S::Gravel},
    {{18.0f, 0.0f, 215.0f}, 7.0f, S::Firm}, {{12.0f, 0.0f, 255.0f}, 8.0f, S::Firm},
    {{6.0f, 0.0f, 290.0f}, 9.0f, S::Concrete},
};
constexpr CoursePiece kPieces1[] = {
    piece(K::DragZone, 78.0f, 0.0f, {9.0f, 1.5f, 10.0f}),
    piece(K::MudoffZone, 92.0f, 0.0f, {9.0f, 1.5f, 3.0f}),
    barrier(100.0f, -5.0f),
    barrier(100.0f, 5.0f),
    piece(K::WaterZone, 205.0f, 0.0f, {9.0f, 1.2f, 8.0f}),
    humpUp(47.0f, 3.0f),
    humpTop(47.0f, 3.0f),
    humpDown(47.0f, 3.0f),
    barrier(262.0f, 4.5f, {0.5f, 1.2f, 5.0f}),
    prop(P::ArrowSign, 60.0f, 6.0f, -90.0f),
    prop(P::Sign, 130.0f, -6.0f),
    goal(-8.0f),
};

// Levels still to be laid out: a short valley run to the bay.
constexpr RouteWaypoint kRouteShort[] = {
    {{0.0f, 0.0f, 0.0f}, 8.0f, S::Firm},
    {{0.0f, 0.0f, 30.0f}, 8.0f, S::Firm},
    {{4.0f, 0.0f, 62.0f}, 9.0f, S::Concrete},
};
constexpr CoursePiece kPiecesShort[] = {goal(-8.0f)};

constexpr Scatter kWoods{6.0f, 8.0f, 3.0f};
constexpr TerrainShape kValley{F::Valley, 9.0f, 1.5f};
constexpr TerrainShape kOpenBanks{F::Banks, 6.0f, 1.5f};

constexpr CourseTable kCargoCourses{{
    {kOpenBanks, kRoute1, kPieces1, kWoods},
    {kValley, kRouteShort, kPiecesShort, kWoods},
    {kValley, kRouteShort, kPiecesShort, kWoods},
    {kValley, kRouteShort, kPiecesShort, kWoods},
    {kValley, kRouteShort, kPiecesShort, kWoods},
    {kValley, kRouteShort, kPiecesShort, kWoods},
    {kValley, kRouteShort, kPiecesShort, kWoods},
    {kValley, kRouteShort, kPiecesShort, kWoods},
    {kValley, kRouteShort, kPiecesShort, kWoods},
    {kValley, kRouteShort, kPiecesShort, kWoods},
}};

}  // namespace

const CourseRow& cargoCourse(int levelNo) { return rowOfLevel(kCargoCourses, levelNo); }

const CoursePiece& goalOf(const CourseRow& row) {
    for (const CoursePiece& piece : row.pieces)
        if (piece.kind == PieceKind::Goal) return piece;
    assert(false && "a course without a goal zone");
    return row.pieces.front();
}
