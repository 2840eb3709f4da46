#pragma once
// The runner's built-in driver: heads for the active goal zone (the first active object tagged
// "parking"), slows as it nears it, and stands on the brake once the truck is inside.

#include <optional>

#include "platform/vehicle.h"

class GameObject;
class Scene;

class Autopilot {
public:
    static constexpr float kCruiseKmh = 30.0f;
    static constexpr float kTurningKmh = 8.0f;  // when the goal lies well to one side

    // What to press this frame; none when the scene has no truck or no active goal zone.
    std::optional<DriverInput> steer(const Scene& scene) const;

    static bool insideGoal(const GameObject& truck, const GameObject& goal);
};
