#pragma once
// The runner's built-in driver. It follows the level's route (its path from the start to the
// active goal zone, the first active object tagged "parking"), holds a speed it can keep the load
// at (slower in turns, down slopes and with cargo aboard, pedals eased on and off), slows as it
// nears the goal and stands on the brake once the truck is inside. A truck that stops getting
// anywhere (nosed into a bank, a wall or a prop) is backed out with the wheel turned, then driven on.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/math.h"
#include "platform/vehicle.h"

class GameObject;
class Scene;

class Autopilot {
public:
    static constexpr float kCruiseKmh = 30.0f;
    static constexpr float kLoadedCruiseKmh = 22.0f;  // with cargo on the bed
    static constexpr float kTurningKmh = 8.0f;        // when the way on lies well to one side
    static constexpr float kJumpKmh = 60.0f;          // flat out at a gap
    static constexpr float kHumpKmh = 14.0f;          // over a hump across the track

    // Reads the route of the scene's level, or the straight way from the truck to the goal.
    explicit Autopilot(const Scene& scene);

    // What to press this frame; none when the scene has no truck or no active goal zone.
    std::optional<DriverInput> steer(const Scene& scene);

    static bool insideGoal(const GameObject& truck, const GameObject& goal);

    // Seconds of pushing without getting anywhere before it backs out, and how long it backs.
    static constexpr float kStuckSeconds = 2.5f;
    static constexpr float kBackingSeconds = 2.5f;
    bool backingOut() const { return backing_ > 0.0f; }

private:
    Vec3 pointAhead(Vec3 from, float metres) const;
    void measureCorners();
    float turnAhead(float metres) const;  // radians the path turns over the next `metres`
    void followProgress(Vec3 position);
    float holdAcceleration(float speed);
    float wantedKmh(const GameObject& truck, float bearingDegrees, float metresToGoal) const;

    // Metres ahead to the next gap to jump, or a negative number when none lies ahead.
    float metresToJump(Vec3 position) const;
    bool nearHump(Vec3 position) const;
    // Counts the time spent pushing without moving; true once it should back out.
    bool stuck(Vec3 position, float seconds);
    DriverInput backOut(float bearingDegrees, float speedKmh, float seconds);
    // The scene's active goal zone, looked for again only once the scene has changed.
    const GameObject* goalIn(const Scene& scene);

    std::vector<Vec3> path_;  // world points, the goal's centre last
    // At each inner path point: how far the path turns there (radians) and the flat metres to
    // the next point. The path is fixed, so they are measured once.
    struct Corner {
        float turn = 0.0f;
        float metresOut = 0.0f;
    };
    std::vector<Corner> corners_;
    std::vector<Vec3> jumps_;  // where gaps begin
    std::vector<Vec3> humps_;  // the tops of the humps across the track
    std::size_t progress_ = 0;  // the path point the truck has reached
    bool loaded_ = false;       // cargo rides on the bed
    float goalReach_ = 0.0f;    // metres from the goal's centre at which the truck's nose is in it
    float throttle_ = 0.0f;     // eased towards what the speed asks for
    float ceiling_ = 0.5f;      // the most throttle the acceleration allows now
    float acceleration_ = 0.0f;  // m/s^2, smoothed
    float lastSpeed_ = 0.0f;     // m/s, the frame before
    Vec3 anchor_{0.0f};          // where the truck was when it last got somewhere
    float stuckFor_ = 0.0f;      // seconds pushing since then
    float backing_ = 0.0f;       // seconds of backing out left
    float backingSteer_ = 0.0f;
    float lastBackingSteer_ = -1.0f;  // the wheel it last backed out with
    const GameObject* goal_ = nullptr;
    std::optional<std::uint64_t> goalSeenAt_;  // the scene's change count when goal_ was found
};
