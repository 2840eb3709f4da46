#pragma once
// Shorthand for writing course rows (included only by the three course files).

#include <array>
#include <cassert>
#include <cstddef>

#include "content/course_data.h"

namespace course_rows {

using S = SurfaceKind;
using K = PieceKind;
using P = PropKind;
using F = TerrainForm;

constexpr StretchKind kGround = StretchKind::Ground;
constexpr StretchKind kDeck = StretchKind::Deck;
constexpr StretchKind kGap = StretchKind::Gap;

constexpr CoursePiece goal(float along) { return {K::Goal, along, 0.0f}; }
constexpr CoursePiece piece(K kind, float along, float across, Vec3 size, float yaw = 0.0f, float lift = 0.0f) {
    return {kind, along, across, size, yaw, PropKind::Rock, lift};
}
constexpr CoursePiece prop(P kind, float along, float across, float yaw = 0.0f, Vec3 size = Vec3(0.0f)) {
    return {K::Prop, along, across, size, yaw, kind};
}
// A barrier block tagged "Enemy" beside (or across) the track.
constexpr CoursePiece barrier(float along, float across, Vec3 size = {0.5f, 1.2f, 4.0f}) {
    return {K::Obstacle, along, across, size};
}
// A ramp up: its footprint centred `along`; rising to size.y over size.z metres.
constexpr CoursePiece ramp(float along, Vec3 size, float lift = 0.0f, float yaw = 0.0f) {
    return {K::Ramp, along, 0.0f, size, yaw, PropKind::Rock, lift};
}

using CourseTable = std::array<CourseRow, kCourseCount>;

inline const CourseRow& rowOfLevel(const CourseTable& table, int levelNo) {
    assert(levelNo >= 1 && levelNo <= kCourseCount);
    return table[static_cast<std::size_t>(levelNo - 1)];
}

// A hump of `height` across the track, `along` at its top's middle: taken slowly it keeps a load
// aboard; taken fast it throws it.
constexpr CoursePiece hump(float along, float height, float width = 8.0f) {
    return piece(K::Hump, along, 0.0f, {width, height, 0.0f});
}

}  // namespace course_rows
