#pragma once
// Turns a course layout into a level root of a scene: the ground under the start (a heightfield
// collider drawn as terrain), the goal zone, hazards, obstacles, drag zones and ramps. The root
// is left inactive; the level controller switches on the chosen one.

#include <string>

#include "content/course_layouts.h"
#include "platform/math.h"

class GameObject;
class Scene;

// How far the truck's origin stands above the ground at its start point, metres.
inline constexpr float kStartAboveGround = 0.0f;

struct CourseStart {
    Vec3 position;  // the truck's start, world metres
    float heading;  // degrees about the vertical axis
};

// Adds the mode's ground behaviour (the cargo-on-the-ground rule) to a solid ground piece.
using GroundRule = void (*)(GameObject& ground);

// The root is named `rootName`; its pieces are named after it ("Lvl1Ground", "Lvl1Goal", ...).
GameObject& buildCourse(Scene& scene, const std::string& rootName, const CourseLayout& layout, CourseStart start,
                        GroundRule groundRule);

// World position of a piece's footprint centre for a course started at `start`.
Vec3 coursePoint(CourseStart start, Vec3 offset);
