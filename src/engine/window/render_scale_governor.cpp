#include "engine/window/render_scale_governor.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// A little over budget is noise (or a display's vsync). The first look aims under the budget, as
// the pixel rule overstates what a smaller scale saves; a second look knows better.
constexpr double kTooSlow = 1.05;
constexpr double kAimDown = 0.85;
constexpr double kAimUp = 0.95;

// The scale at which a frame of `seconds` at `scale` would take `target`, if its time is all pixels.
double scaleFor(double target, double seconds, float scale) {
    return static_cast<double>(scale) * std::sqrt(target / seconds);
}

float downToGrain(double scale) {
    constexpr double grain = RenderScaleGovernor::kGrain;
    return static_cast<float>(std::floor(scale / grain + 1e-4) * grain);
}

}  // namespace

float RenderScaleGovernor::frame(double seconds, float scale) {
    frames_[static_cast<std::size_t>(framesSeen_ % kFramesJudged)] = seconds;
    if (++framesSeen_ < kFramesJudged) return scale;
    const double judged = judgedSeconds();
    if (judged > budget_ * kTooSlow) {
        framesWithRoom_ = 0;
        const float lower = lowered(judged, scale);
        if (lower >= scale) return scale;
        earlier_ = {scale, judged};
        return changeTo(lower);
    }
    const float higher = raised(judged, scale);
    framesWithRoom_ = higher > scale ? framesWithRoom_ + 1 : 0;
    return framesWithRoom_ >= kFramesBeforeStepUp ? changeTo(higher) : scale;
}

void RenderScaleGovernor::forgetFrames() {
    framesSeen_ = 0;
    framesWithRoom_ = 0;
    earlier_ = {};
}

double RenderScaleGovernor::judgedSeconds() const {
    std::array<double, kFramesJudged> sorted = frames_;
    std::nth_element(sorted.begin(), sorted.begin() + kFramesJudged / 2, sorted.end());
    return sorted[kFramesJudged / 2];
}

// Two frames judged at two scales tell the part of the frame that does not shrink from the part
// that does, and so the scale that fits the budget; the pixel rule at the budget bounds it, where
// noise makes the two disagree. Without them, the pixel rule alone, aimed under the budget.
float RenderScaleGovernor::lowered(double seconds, float scale) const {
    double aimed = scaleFor(budget_ * kAimDown, seconds, scale);
    const double pixels = static_cast<double>(scale) * scale;
    const double earlierPixels = static_cast<double>(earlier_.scale) * earlier_.scale;
    if (earlier_.seconds > seconds && earlierPixels > pixels) {
        const double perPixel = (earlier_.seconds - seconds) / (earlierPixels - pixels);
        const double fixed = seconds - perPixel * pixels;
        if (fixed >= 0.0 && fixed < budget_)
            aimed = std::min(std::sqrt((budget_ - fixed) / perPixel), scaleFor(budget_, seconds, scale));
    }
    return std::max(kLowest, std::min(downToGrain(aimed), scale - kGrain));
}

// A step up is taken only where the pixel rule says the frame would still come in under budget.
float RenderScaleGovernor::raised(double seconds, float scale) const {
    const float aimed = downToGrain(scaleFor(budget_ * kAimUp, seconds, scale));
    return std::min({1.0f, aimed, downToGrain(static_cast<double>(scale + kStepUp))});
}

float RenderScaleGovernor::changeTo(float scale) {
    framesSeen_ = 0;
    framesWithRoom_ = 0;
    return scale;
}

}  // namespace engine
