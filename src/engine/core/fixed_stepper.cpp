#include "engine/core/fixed_stepper.h"

namespace engine {

int FixedStepper::advance(float gameSeconds) {
    accumulator_ += gameSeconds;
    int steps = 0;
    // A small tolerance keeps 0.02 + 0.02 + ... from missing a step to rounding.
    while (accumulator_ + 1e-9 >= kStep && steps < kMaxStepsPerFrame) {
        accumulator_ -= kStep;
        if (listener_) listener_->fixedStep(kStep);
        ++steps;
    }
    if (steps == kMaxStepsPerFrame && accumulator_ > kStep) accumulator_ = 0.0;
    if (accumulator_ < 0.0) accumulator_ = 0.0;
    return steps;
}

}  // namespace engine
