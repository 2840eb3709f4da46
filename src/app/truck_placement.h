#pragma once
// Finding the player's truck and putting it somewhere at rest, for the runner's teleport and dump.

#include "platform/math.h"

class GameObject;
class Scene;

struct TruckPose {
    Vec3 position{0.0f};  // world, metres
    Quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
};

// The first object tagged "Player", active or not; null when the scene has none.
GameObject* findTruck(const Scene& scene);
TruckPose poseOf(const GameObject& truck);

// Puts the truck at `pose` and stops it. The cargo it carries (active "Box" objects within
// kCarryRadius of it) moves with it, keeping its place relative to the truck.
void placeTruck(Scene& scene, GameObject& truck, const TruckPose& pose);

inline constexpr float kCarryRadius = 8.0f;  // metres from the truck's origin
