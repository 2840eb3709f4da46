#pragma once
// The pieces a course row places along its route, built from one table by kind.

#include <string>

#include "content/course_builder.h"
#include "content/course_route.h"
#include "content/course_terrain.h"

class GameObject;
class Scene;

// What every piece of one course is built against.
struct CourseSite {
    Scene& scene;
    GameObject& root;
    const RouteTrack& route;
    const TerrainGrid* ground;  // null in the sky
    CourseStart start;
    GroundRule groundRule;
};

// Where a piece stands, in the start frame: on the ground (or the track) beside the route.
Vec3 pieceSpot(const RouteTrack& route, const TerrainGrid* ground, float along, float across, float lift);
// Its heading in the world, degrees.
float pieceHeading(const CourseSite& site, float along, float yaw);

void buildPiece(const CourseSite& site, const std::string& name, const CoursePiece& piece);
const char* pieceKindName(PieceKind kind);
