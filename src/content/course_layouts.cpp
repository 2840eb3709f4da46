/*
 * Keeps the levels as constant tables, ten rows for each of three modes, and hands out a row by
 * its one-based level number. A row gives the ground's size, how far ahead its centre lies, and a
 * span over one of the piece arrays. The arrays for levels 2 to 10 are shared between rows and
 * modes, so moving the goal in one of them moves it in each level that names it. Tables and arrays
 * have static storage, so the references and spans given out stay valid for the whole run.
 */
#include "content/course_layouts.h"

#include <array>
#include <cassert>
#include <cstddef>

namespace {

using K = PieceKind;

// Full extents, so a goal reaches half of this either side of its offset. In parking level 1 the
// bay covers x -4.5 to 4.5 and z 43 to 55, half a metre clear of the side walls' inner faces at x
// -5 and 5.
constexpr Vec3 kGoalSize{9.0f, 4.0f, 12.0f};

// Cargo level 1: a mud patch that drags, barriers on both sides of the track, a steep hill whose
// climb and crest shake loose loads off the open back of a truck driven hard, and the goal bay.
constexpr CoursePiece kCargo1[] = {
    {K::DragZone, {0.0f, 0.0f, 20.0f}, {9.0f, 1.5f, 7.0f}, 0.0f},
    {K::Obstacle, {-7.5f, 0.0f, 28.0f}, {2.0f, 1.4f, 6.0f}, 0.0f},
    {K::Obstacle, {7.5f, 0.0f, 28.0f}, {2.0f, 1.4f, 6.0f}, 0.0f},
    {K::Ramp, {0.0f, 0.0f, 41.0f}, {8.0f, 3.0f, 10.0f}, 0.0f},
    {K::Deck, {0.0f, 0.0f, 47.0f}, {8.0f, 3.0f, 2.0f}, 0.0f},
    {K::Ramp, {0.0f, 0.0f, 51.0f}, {8.0f, 3.0f, 6.0f}, 180.0f},
    {K::Obstacle, {6.5f, 0.0f, 72.0f}, {2.0f, 1.4f, 4.0f}, 0.0f},
    {K::Goal, {0.0f, 0.0f, 86.0f}, kGoalSize, 0.0f},
};

// Parking level 1: a water hole beside the track, and a bay walled on three sides.
constexpr CoursePiece kParking1[] = {
    {K::WaterPit, {-9.0f, 0.0f, 22.0f}, {7.0f, 1.2f, 9.0f}, 0.0f},
    {K::Obstacle, {8.0f, 0.0f, 26.0f}, {2.0f, 1.4f, 5.0f}, 0.0f},
    {K::Obstacle, {-5.5f, 0.0f, 50.0f}, {1.0f, 1.6f, 12.0f}, 0.0f},
    {K::Obstacle, {5.5f, 0.0f, 50.0f}, {1.0f, 1.6f, 12.0f}, 0.0f},
    {K::Obstacle, {0.0f, 0.0f, 57.0f}, {12.0f, 1.6f, 1.0f}, 0.0f},
    {K::Goal, {0.0f, 0.0f, 49.0f}, kGoalSize, 0.0f},
};

// Stunt level 1: a launch ramp with mud holes on either side of its run-out, and the goal
// past the landing deck.
constexpr CoursePiece kStunt1[] = {
    {K::Ramp, {0.0f, 0.0f, 30.0f}, {8.0f, 2.5f, 12.0f}, 0.0f},
    {K::Deck, {0.0f, 0.0f, 40.0f}, {8.0f, 2.5f, 8.0f}, 0.0f},
    {K::Ramp, {0.0f, 0.0f, 50.0f}, {8.0f, 2.5f, 12.0f}, 180.0f},
    {K::MudPit, {-11.0f, 0.0f, 44.0f}, {8.0f, 1.5f, 20.0f}, 0.0f},
    {K::WaterPit, {11.0f, 0.0f, 44.0f}, {8.0f, 1.5f, 20.0f}, 0.0f},
    {K::Goal, {0.0f, 0.0f, 78.0f}, kGoalSize, 0.0f},
};

// Levels 2 to 10 for now: open ground and a goal bay within sight of the start.
constexpr CoursePiece kGoalAhead40[] = {{K::Goal, {0.0f, 0.0f, 40.0f}, kGoalSize, 0.0f}};
// Positive x is to the right: this bay covers x 7.5 to 16.5 and z 44 to 56.
constexpr CoursePiece kGoalRight50[] = {{K::Goal, {12.0f, 0.0f, 50.0f}, kGoalSize, 0.0f}};
constexpr CoursePiece kGoalLeft50[] = {{K::Goal, {-12.0f, 0.0f, 50.0f}, kGoalSize, 0.0f}};
constexpr CoursePiece kGoalAhead60[] = {{K::Goal, {0.0f, 0.0f, 60.0f}, kGoalSize, 0.0f}};
constexpr CoursePiece kGoalLeft65[] = {{K::Goal, {-8.0f, 0.0f, 65.0f}, kGoalSize, 0.0f}};

// Centred 50 m ahead, this ground runs from 30 m behind the start to 130 m past it.
constexpr Vec2 kCourseGround{120.0f, 160.0f};
constexpr Vec2 kOpenGround{100.0f, 120.0f};
// With 120 m of open ground this leaves 25 m behind the start and reaches 95 m ahead, beyond the
// end of the farthest bay used on it, at 71 m.
constexpr float kOpenGroundAhead = 35.0f;

// Row order is level order, the first row being level 1. A table with too few rows would still
// compile, its last levels left without pieces.
constexpr std::array<CourseLayout, kCourseCount> kCargoCourses{{
    {kCourseGround, 50.0f, kCargo1},
    {kOpenGround, kOpenGroundAhead, kGoalAhead40},
    {kOpenGround, kOpenGroundAhead, kGoalRight50},
    {kOpenGround, kOpenGroundAhead, kGoalLeft50},
    {kOpenGround, kOpenGroundAhead, kGoalAhead60},
    {kOpenGround, kOpenGroundAhead, kGoalLeft65},
    {kOpenGround, kOpenGroundAhead, kGoalAhead40},
    {kOpenGround, kOpenGroundAhead, kGoalLeft50},
    {kOpenGround, kOpenGroundAhead, kGoalRight50},
    {kOpenGround, kOpenGroundAhead, kGoalAhead60},
}};

constexpr std::array<CourseLayout, kCourseCount> kParkingCourses{{
    {kCourseGround, 40.0f, kParking1},
    {kOpenGround, kOpenGroundAhead, kGoalRight50},
    {kOpenGround, kOpenGroundAhead, kGoalAhead40},
    {kOpenGround, kOpenGroundAhead, kGoalLeft50},
    {kOpenGround, kOpenGroundAhead, kGoalAhead60},
    {kOpenGround, kOpenGroundAhead, kGoalAhead40},
    {kOpenGround, kOpenGroundAhead, kGoalLeft65},
    {kOpenGround, kOpenGroundAhead, kGoalLeft50},
    {kOpenGround, kOpenGroundAhead, kGoalAhead40},
    {kOpenGround, kOpenGroundAhead, kGoalRight50},
}};

constexpr std::array<CourseLayout, kCourseCount> kStuntCourses{{
    {kCourseGround, 50.0f, kStunt1},
    {kOpenGround, kOpenGroundAhead, kGoalAhead60},
    {kOpenGround, kOpenGroundAhead, kGoalLeft50},
    {kOpenGround, kOpenGroundAhead, kGoalRight50},
    {kOpenGround, kOpenGroundAhead, kGoalAhead40},
    {kOpenGround, kOpenGroundAhead, kGoalLeft65},
    {kOpenGround, kOpenGroundAhead, kGoalAhead60},
    {kOpenGround, kOpenGroundAhead, kGoalLeft50},
    {kOpenGround, kOpenGroundAhead, kGoalAhead40},
    {kOpenGround, kOpenGroundAhead, kGoalRight50},
}};

// The level must be 1 to 10. The check is an assert, so it is gone when NDEBUG is defined and
// callers have to keep to the range themselves.
const CourseLayout& courseOf(const std::array<CourseLayout, kCourseCount>& courses, int levelNo) {
    assert(levelNo >= 1 && levelNo <= kCourseCount);
    // Level 1 reads row 0 and level 10 reads row 9.
    return courses[static_cast<std::size_t>(levelNo - 1)];
}

}  // namespace

const CourseLayout& cargoCourse(int levelNo) { return courseOf(kCargoCourses, levelNo); }
const CourseLayout& parkingCourse(int levelNo) { return courseOf(kParkingCourses, levelNo); }
const CourseLayout& stuntCourse(int levelNo) { return courseOf(kStuntCourses, levelNo); }

// Returns the first goal found, as a reference into the piece array itself, so it outlives the
// layout object passed in.
const CoursePiece& goalOf(const CourseLayout& layout) {
    for (const CoursePiece& piece : layout.pieces)
        if (piece.kind == PieceKind::Goal) return piece;
    // The text is joined to false only so that it shows in the assert's message.
    assert(false && "a course without a goal zone");
    // Reached only with asserts compiled out; it needs a layout with at least one piece.
    return layout.pieces.front();
}
