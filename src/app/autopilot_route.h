#pragma once
// The way the built-in driver takes through the level the scene plays: world points from the
// truck's start towards its goal zone (the goal's centre itself is added by the driver).

#include <vector>

#include "platform/math.h"

class GameObject;
class Scene;

struct AutopilotRoute {
    std::vector<Vec3> path;   // from the start on
    std::vector<Vec3> jumps;  // where a gap begins: the truck must reach it flat out
};

AutopilotRoute autopilotRoute(const Scene& scene, Vec3 truckPosition);

// Cargo (an active object tagged "Box") rides on or near the truck.
bool cargoAboard(const Scene& scene, const GameObject& truck);
