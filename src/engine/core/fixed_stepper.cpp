/*
 * Collects frame time in an accumulator and spends it in whole fixed steps. The hook lists are
 * kept sorted as they are filled, so a step only walks them from front to back. What is left after
 * the last due step waits in the accumulator for the next advance call.
 */
#include "engine/core/fixed_stepper.h"

#include <algorithm>
#include <cassert>

namespace engine {

void FixedStepper::insert(std::vector<Entry>& list, Entry entry) {
    // After the hooks of the same order: registration order breaks ties.
    const auto at = std::upper_bound(list.begin(), list.end(), entry.order,
                                     [](int order, const Entry& e) { return order < e.order; });
    list.insert(at, std::move(entry));
}

StepHookId FixedStepper::addPreStep(int order, StepHook hook) {
    assert(!stepping_ && "hooks change between steps");
    insert(preStep_, {order, nextId_, std::move(hook)});
    return nextId_++;
}

StepHookId FixedStepper::addPostStep(int order, StepHook hook) {
    assert(!stepping_ && "hooks change between steps");
    insert(postStep_, {order, nextId_, std::move(hook)});
    return nextId_++;
}

void FixedStepper::remove(StepHookId id) {
    assert(!stepping_ && "hooks change between steps");
    const auto matches = [id](const Entry& e) { return e.id == id; };
    // Both lists draw ids from one counter, so an id matches a hook in at most one of them; an
    // unknown id removes nothing.
    std::erase_if(preStep_, matches);
    std::erase_if(postStep_, matches);
}

int FixedStepper::advance(float gameSeconds) {
    // Negative time counts as zero, so the accumulator cannot be run backwards.
    accumulator_ += static_cast<double>(std::clamp(gameSeconds, 0.0f, kMaxFrameGameSeconds));
    int steps = 0;
    // A small tolerance keeps 0.02 + 0.02 + ... from missing a step to rounding.
    while (accumulator_ + 1e-9 >= static_cast<double>(kStep) && steps < kMaxStepsPerFrame) {
        accumulator_ -= static_cast<double>(kStep);
        step();
        ++steps;
    }
    // The tolerance can let a step run up to 1e-9 s early, which leaves a tiny negative remainder.
    if (accumulator_ < 0.0) accumulator_ = 0.0;
    return steps;
}

void FixedStepper::step() {
    stepping_ = true;
    for (const Entry& entry : preStep_) entry.hook(kStep);
    // The world step is optional: calling an empty std::function would throw.
    if (worldStep_) worldStep_(kStep);
    for (const Entry& entry : postStep_) entry.hook(kStep);
    ++stepsRun_;
    stepping_ = false;
}

}  // namespace engine
