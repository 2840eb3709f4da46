#pragma once
// The automatic render scale (--render-scale auto), as games on slow phones do it: when the
// frames of the last half second take longer than the frame budget, the 3D scene is drawn at a
// lower resolution, one step at a time down to half; with time to spare it climbs back to full.
// The UI is always drawn at the window's resolution.

namespace engine {

class RenderScaleGovernor {
public:
    static constexpr float kLowest = 0.5f;
    static constexpr float kStep = 0.125f;
    static constexpr int kFramesJudged = 30;

    explicit RenderScaleGovernor(double budgetSeconds = 1.0 / 60.0) : budget_(budgetSeconds) {}
    // One frame took `seconds` at `scale`; the scale to draw the next frames at.
    float frame(double seconds, float scale);

private:
    double budget_;
    double sum_ = 0.0;
    int count_ = 0;
};

}  // namespace engine
