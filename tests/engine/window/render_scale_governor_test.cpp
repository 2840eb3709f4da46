// The automatic render scale steps down while frames miss their budget, never below half, and
// climbs back to full when frames come well within it; a frame or two of noise moves nothing.

#include <gtest/gtest.h>

#include <vector>

#include "engine/window/render_scale_governor.h"

namespace {

using engine::RenderScaleGovernor;

// Feeds `judgements` rounds of kFramesJudged frames of `seconds` each; the scale after each round.
std::vector<float> run(RenderScaleGovernor& governor, float& scale, double seconds, int judgements) {
    std::vector<float> after;
    for (int round = 0; round < judgements; ++round) {
        for (int i = 0; i < RenderScaleGovernor::kFramesJudged; ++i) scale = governor.frame(seconds, scale);
        after.push_back(scale);
    }
    return after;
}

TEST(RenderScaleGovernor, SlowFramesStepDownToHalfAndNoFurther) {
    RenderScaleGovernor governor;
    float scale = 1.0f;
    EXPECT_EQ(run(governor, scale, 1.0 / 25.0, 6), (std::vector<float>{0.875f, 0.75f, 0.625f, 0.5f, 0.5f, 0.5f}));
}

TEST(RenderScaleGovernor, FastFramesClimbBackToFullAndNoFurther) {
    RenderScaleGovernor governor;
    float scale = 0.5f;
    EXPECT_EQ(run(governor, scale, 1.0 / 120.0, 5), (std::vector<float>{0.625f, 0.75f, 0.875f, 1.0f, 1.0f}));
}

TEST(RenderScaleGovernor, FramesNearTheBudgetAndASingleSlowFrameKeepTheScale) {
    RenderScaleGovernor governor;
    float scale = 0.75f;
    EXPECT_EQ(run(governor, scale, 1.0 / 60.0, 3), (std::vector<float>{0.75f, 0.75f, 0.75f})) << "vsync at 60 Hz";
    // One 100 ms hitch among quick frames: the half second's mean stays within the budget.
    scale = governor.frame(0.1, scale);
    for (int i = 1; i < RenderScaleGovernor::kFramesJudged; ++i) scale = governor.frame(0.012, scale);
    EXPECT_EQ(scale, 0.75f);
}

}  // namespace
