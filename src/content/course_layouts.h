#pragma once
// The courses of the five level scenes as data: for each level, what stands where, measured from
// the level's start point in the frame of its start heading (x to the right, z ahead, y up from
// the ground under the start). The scene builders turn each layout into a level root.

#include <span>

#include "platform/math.h"

enum class PieceKind {
    Goal,      // the goal zone: a "parking" trigger box over a glowing bay
    Obstacle,  // an "Enemy" solid block: touching it fails cargo and parking levels
    WaterPit,  // an "enemy2" hazard volume drawn as water: entering fails parking and stunt levels
    MudPit,    // an "enemy2" hazard volume drawn as deep mud
    DragZone,  // a "truckdrag" trigger over a mud patch: slows the truck in cargo levels
    Ramp,      // a solid wedge rising along +z to size.y; turned 180 it falls again
    Deck,      // a solid flat block: the top of a hump or a landing
};

struct CoursePiece {
    PieceKind kind;
    Vec3 offset;  // centre of the piece's footprint, metres, in the start frame; y is its base
    Vec3 size;    // full extents, metres
    float yaw;    // degrees, about the vertical axis, relative to the start heading
};

struct CourseLayout {
    Vec2 groundSize;    // metres across (x) and along (z) the start heading
    float groundAhead;  // metres from the start to the centre of the ground, along the heading
    std::span<const CoursePiece> pieces;
};

inline constexpr int kCourseCount = 10;

// Level n of the cargo levels (timed or not), the parking levels (timed or not) and the stunt levels.
const CourseLayout& cargoCourse(int levelNo);
const CourseLayout& parkingCourse(int levelNo);
const CourseLayout& stuntCourse(int levelNo);

// The goal zone of a layout (each has exactly one).
const CoursePiece& goalOf(const CourseLayout& layout);
