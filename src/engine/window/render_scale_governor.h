#pragma once
// The automatic render scale (--render-scale auto), as games on slow phones do it: the 3D scene is
// drawn at a lower resolution, down to half, when its frames take longer than the frame budget,
// and climbs back towards full when they have time to spare. The UI is always drawn at the
// window's resolution.
//
// On a software rasteriser a frame's time grows about with the pixels it shades, so one judged
// frame time predicts the scale the budget allows: the governor goes there at once, in a few
// frames, not a step a second. A second look, knowing the frame time at two scales, tells the
// part of a frame that does not shrink with its pixels and mends the first guess. It climbs back
// only a step at a time, and only where the pixel rule (which overstates what a step costs, since
// part of a frame does not grow with its pixels) still leaves room: so it settles without
// see-sawing. The scale is kept from one scene to the next; a scene change only forgets the
// frames judged so far, as the load's own long frame says nothing about how the new scene draws.

#include <array>

namespace engine {

class RenderScaleGovernor {
public:
    static constexpr float kLowest = 0.5f;
    // Scales are whole sixteenths (80 x 45 pixels of a 1280x720 window), so the scaled target is
    // made again only when the scale really moves.
    static constexpr float kGrain = 1.0f / 16.0f;
    static constexpr float kStepUp = 0.125f;
    // The median of this many frames is judged: an odd slow or quick frame moves nothing.
    static constexpr int kFramesJudged = 5;
    // Frames in a row with room to spare before a step up (about a second).
    static constexpr int kFramesBeforeStepUp = 60;

    explicit RenderScaleGovernor(double budgetSeconds = 1.0 / 60.0) : budget_(budgetSeconds) {}
    // One frame took `seconds` at `scale`; the scale to draw the next frames at.
    float frame(double seconds, float scale);
    // A new scene (or a frame the world was not drawn in): the frames judged so far are forgotten,
    // the scale is kept.
    void forgetFrames();

private:
    double judgedSeconds() const;
    float lowered(double seconds, float scale) const;
    float raised(double seconds, float scale) const;
    float changeTo(float scale);

    struct Judged {
        float scale = 0.0f;
        double seconds = 0.0;
    };

    double budget_;
    Judged earlier_;  // the last judgement that lowered the scale, in this scene
    std::array<double, kFramesJudged> frames_{};
    int framesSeen_ = 0;  // since the last change of scale or scene
    int framesWithRoom_ = 0;
};

}  // namespace engine
