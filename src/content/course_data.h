#pragma once
// The courses as data, one row per level in one file per mode (cargo_courses.cpp,
// parking_courses.cpp, stunt_courses.cpp). A row gives the terrain's shape around the route, the
// route as a Catmull-Rom track of waypoints with a width and surface per stretch, and the pieces
// along it. Everything is measured from the level's start point in the frame of its start
// heading: x to the right, z ahead, y up from the ground under the start. Pieces stand on the
// route: `along` metres from the start along it (negative: back from its end), `across` metres
// to its right.

#include <span>

#include "content/props.h"
#include "platform/math.h"
#include "platform/surface_kind.h"

// The land either side of the route; every form ends in walls the truck cannot climb.
enum class TerrainForm {
    Valley,  // a floor between high rock walls
    Banks,   // grassy banks, then walls
    Hills,   // rolling hills either side
    Ridge,   // the track runs along a crest: the land falls away before the walls rise
    Sky,     // no ground: decks and bridges high in the air; a truck that falls is lost
};

struct TerrainShape {
    TerrainForm form;
    float wallHeight;  // metres the enclosing walls rise above the track
    float relief;      // metres of hills on the land beside the track
};

// What the track is between one waypoint and the next.
enum class StretchKind {
    Ground,  // the terrain itself, levelled to the track
    Deck,    // a solid deck at the route's height (in the sky: the only ground there is)
    Gap,     // nothing: the truck must jump it
};

// A waypoint and the stretch that runs from it to the next.
struct RouteWaypoint {
    Vec3 point;  // metres in the start frame; y is the track's height above the start ground
    float width;  // metres of track
    SurfaceKind surface;
    StretchKind stretch = StretchKind::Ground;
};

enum class PieceKind {
    Goal,         // the goal zone: a "parking" trigger over a glowing bay
    Obstacle,     // an "Enemy" solid block: touching it fails cargo and parking levels
    WaterHazard,  // an "enemy2" volume drawn as water: entering fails parking and stunt levels
    MudHazard,    // an "enemy2" volume drawn as deep mud
    DragZone,     // a "truckdrag" volume over sticky mud: slows the truck in cargo levels
    MudZone,      // a "Mud" volume: the wheels throw mud
    MudoffZone,   // a "Mudoff" volume: the wheels' mud stops (a wash, firm ground)
    WaterZone,    // a "Water" volume over a shallow ford: the wheels spray
    Ramp,         // a solid wedge rising along the route to size.y; yaw 180 falls again
    Block,        // a solid flat block: the top of a hump, a step, a landing
    Hump,         // a ramp up to size.y over 10 m, a 2 m top and a 6 m way down, on one base
    Prop,         // a prop by kind (trees, rocks, fences, barriers ...)
};

struct CoursePiece {
    PieceKind kind;
    float along;   // metres along the route from the start; negative: back from its end
    float across;  // metres to the right of the route
    Vec3 size{0.0f};  // full extents, metres (0: the kind's usual size)
    float yaw = 0.0f;  // degrees, relative to the route's direction there
    PropKind prop = PropKind::Rock;  // for Prop pieces
    float lift = 0.0f;  // metres above the track (a ramp on a deck, a barrier on a bridge)
};

// Vegetation scattered off the track, per 100 m of route on each side.
struct Scatter {
    float trees;
    float bushes;
    float rocks;
};

struct CourseRow {
    TerrainShape terrain;
    std::span<const RouteWaypoint> route;  // the first is the start, {0, 0, 0}
    std::span<const CoursePiece> pieces;   // exactly one Goal
    Scatter scatter;
};

inline constexpr int kCourseCount = 10;

// Level n of the cargo levels (timed or not), the parking levels (timed or not), the stunt levels.
const CourseRow& cargoCourse(int levelNo);
const CourseRow& parkingCourse(int levelNo);
const CourseRow& stuntCourse(int levelNo);

// The goal zone of a row.
const CoursePiece& goalOf(const CourseRow& row);
