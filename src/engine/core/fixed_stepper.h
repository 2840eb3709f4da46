#pragma once
// Turns frame game time into fixed physics steps of Time::fixedDeltaTime, and runs the ordered
// hooks that make up one step:
//
//   pre-step hooks, by order     (behaviours' fixedUpdate, drag: StepOrder::kFixedUpdate, kDrag)
//   the world step               (one function: Bullet advances by exactly one fixed step)
//   post-step hooks, by order    (body poses to transforms, then the contact events:
//                                 StepOrder::kSyncTransforms, kContactEvents)
//
// Hooks are registered once (by the physics system when it starts) and stay until removed;
// calling them allocates nothing. A hook may not add or remove hooks while a step runs.

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/time.h"

namespace engine {

namespace StepOrder {
constexpr int kFixedUpdate = 100;    // pre-step: Behaviour::fixedUpdate (the truck's engine, brakes, steering)
constexpr int kDrag = 200;           // pre-step: linear drag, v <- v / (1 + drag * dt)
constexpr int kSyncTransforms = 100; // post-step: moved bodies write their object's transform
constexpr int kContactEvents = 900;  // post-step: the buffered trigger and collision events
}  // namespace StepOrder

using StepHook = std::function<void(float seconds)>;
using StepHookId = std::uint32_t;

class FixedStepper {
public:
    static constexpr float kStep = Time::fixedDeltaTime;
    // The longest frame the clock hands out (real time), and the steps that cover it, so that
    // physics always catches up with the game time `update` sees.
    static constexpr float kMaxFrameSeconds = 1.0f / 3.0f;
    // The most game time one frame may carry (time scales above 1 are held to it).
    static constexpr float kMaxFrameGameSeconds = kMaxFrameSeconds;
    // Enough steps for a whole longest frame plus the carried remainder (less than one step).
    static constexpr int kMaxStepsPerFrame = static_cast<int>(kMaxFrameGameSeconds / kStep) + 1;
    static_assert(static_cast<float>(kMaxStepsPerFrame) * kStep > kMaxFrameGameSeconds);

    StepHookId addPreStep(int order, StepHook hook);
    StepHookId addPostStep(int order, StepHook hook);
    void setWorldStep(StepHook step) { worldStep_ = std::move(step); }
    void remove(StepHookId id);

    // Adds the frame's game time (at most kMaxFrameGameSeconds) and runs the steps that are due;
    // returns how many ran. Less than one step is carried to the next frame.
    int advance(float gameSeconds);
    double accumulated() const { return accumulator_; }
    std::uint64_t stepsRun() const { return stepsRun_; }
    void reset() { accumulator_ = 0.0; }

private:
    struct Entry {
        int order;
        StepHookId id;
        StepHook hook;
    };
    static void insert(std::vector<Entry>& list, Entry entry);
    void step();

    std::vector<Entry> preStep_;
    std::vector<Entry> postStep_;
    StepHook worldStep_;
    StepHookId nextId_ = 1;
    double accumulator_ = 0.0;
    std::uint64_t stepsRun_ = 0;
    bool stepping_ = false;
};

}  // namespace engine
