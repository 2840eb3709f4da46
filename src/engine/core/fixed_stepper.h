#pragma once
// Turns frame time into fixed physics steps of 0.02 s of game time, at most a few per frame.

namespace engine {

class FixedStepListener {
public:
    virtual ~FixedStepListener() = default;
    // One physics step of `seconds` of game time, then its trigger and contact callbacks.
    virtual void fixedStep(float seconds) = 0;
};

class FixedStepper {
public:
    static constexpr float kStep = 0.02f;
    static constexpr int kMaxStepsPerFrame = 5;

    void setListener(FixedStepListener* listener) { listener_ = listener; }
    // Adds the frame's game time and runs the steps that are due; returns how many ran.
    // Time beyond kMaxStepsPerFrame steps is dropped, so a slow frame cannot snowball.
    int advance(float gameSeconds);
    double accumulated() const { return accumulator_; }
    void reset() { accumulator_ = 0.0; }

private:
    FixedStepListener* listener_ = nullptr;
    double accumulator_ = 0.0;
};

}  // namespace engine
