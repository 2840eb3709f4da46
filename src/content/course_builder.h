#pragma once
// Turns a course row into a level root of a scene: the ground around the route (a heightfield
// collider drawn as terrain, with a far ring to the horizon), the decks of its bridges and sky
// tracks, the pieces along it, the vegetation beside it and the play area that fails a truck
// that leaves it.
// The root is left inactive; the level controller switches on the chosen one.

#include <string>

#include "content/course_data.h"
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

struct CourseRules {
    GroundRule groundRule = nullptr;
    bool* failFlag = nullptr;  // raised when the truck leaves the play area
    // False leaves the root empty: the scene lays out only the level it is loaded to play (the
    // level number is set before the load), so a load builds one course, not ten.
    bool laidOut = true;
};

// The root is named `rootName`; its pieces are named after it ("Lvl1Ground", "Lvl1Goal", ...).
GameObject& buildCourse(Scene& scene, const std::string& rootName, const CourseRow& row, CourseStart start,
                        const CourseRules& rules);

// World position of a point given in the start frame of a course started at `start`.
Vec3 coursePoint(CourseStart start, Vec3 offset);
// World position of the goal bay's floor centre.
Vec3 courseGoalPoint(const CourseRow& row, CourseStart start);
