// The automatic render scale against scenes whose frame time is a part that does not shrink with
// the pixels plus a part that does: it finds the scale the 60 fps budget allows within a few
// frames, never goes below half, climbs back carefully when a scene gets lighter, ignores noise
// and a single long frame, and does not see-saw.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/window/render_scale_governor.h"

namespace {

using engine::RenderScaleGovernor;
constexpr double kBudget = 1.0 / 60.0;

// A frame's time in ms: `fixedMs` plus `fullPixelsMs` at scale 1, shrinking with the pixels drawn.
struct Scene {
    double fixedMs;
    double fullPixelsMs;
    double seconds(float scale) const { return (fixedMs + fullPixelsMs * scale * scale) / 1000.0; }
};

// Multiplies each frame time by a factor in [1 - spread, 1 + spread], the same series every run.
class Noise {
public:
    explicit Noise(double spread) : spread_(spread) {}
    double factor() {
        state_ = state_ * 6364136223846793005ull + 1442695040888963407ull;
        const double unit = static_cast<double>(state_ >> 11) / static_cast<double>(1ull << 53);
        return 1.0 + spread_ * (2.0 * unit - 1.0);
    }

private:
    double spread_;
    std::uint64_t state_ = 42;
};

struct Played {
    std::vector<float> scales;  // after each frame
    int changes = 0;
    int lastChange = -1;  // the frame
};

Played play(RenderScaleGovernor& governor, float& scale, const Scene& scene, int frames, double noise = 0.0) {
    Noise jitter(noise);
    Played run;
    for (int frame = 0; frame < frames; ++frame) {
        const float next = governor.frame(scene.seconds(scale) * jitter.factor(), scale);
        if (next != scale) {
            ++run.changes;
            run.lastChange = frame;
        }
        scale = next;
        run.scales.push_back(scale);
    }
    return run;
}

struct Case {
    std::string name;
    Scene scene;
    float start;
    double noise;
    float lowest, highest;  // where it must settle
    int settledBy;          // frames
    int mostChanges;
};

class RenderScaleGovernorScenes : public testing::TestWithParam<Case> {};

TEST_P(RenderScaleGovernorScenes, SettlesWhereTheBudgetAllows) {
    const Case& c = GetParam();
    RenderScaleGovernor governor;
    float scale = c.start;
    const Played run = play(governor, scale, c.scene, 1200, c.noise);
    EXPECT_GE(scale, c.lowest);
    EXPECT_LE(scale, c.highest);
    EXPECT_LT(run.lastChange, c.settledBy) << "settled at frame " << run.lastChange;
    EXPECT_LE(run.changes, c.mostChanges);
    for (const float seen : run.scales) {
        EXPECT_GE(seen, RenderScaleGovernor::kLowest);
        EXPECT_LE(seen, 1.0f);
    }
    // The scale it keeps fits the budget, unless even half does not.
    if (scale > RenderScaleGovernor::kLowest) {
        EXPECT_LE(c.scene.seconds(scale), kBudget * 1.1);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Scenes, RenderScaleGovernorScenes,
    testing::Values(
        // 34 ms at full: 0.65 fits. One look at a frame takes it to 0.625.
        Case{"NeedsSixTenths", {4.0, 30.0}, 1.0f, 0.0, 0.625f, 0.625f, 10, 1},
        // Half of the frame does not shrink: the pixel rule undershoots, a second look mends it.
        Case{"MuchOfTheFrameFixed", {10.0, 20.0}, 1.0f, 0.0, 0.5625f, 0.5625f, 20, 2},
        Case{"FastEnoughAtFull", {2.0, 8.0}, 1.0f, 0.0, 1.0f, 1.0f, 0, 0},
        Case{"TooHeavyEvenAtHalf", {4.0, 60.0}, 1.0f, 0.0, 0.5f, 0.5f, 10, 1},
        // Each frame 20 % either way of its cost: a step more at most, never back and forth.
        Case{"NeedsSixTenthsWithNoise", {4.0, 30.0}, 1.0f, 0.2, 0.5625f, 0.625f, 1200, 2},
        Case{"FastEnoughAtFullWithNoise", {2.0, 8.0}, 1.0f, 0.3, 1.0f, 1.0f, 0, 0},
        // A light scene after a heavy one: back to full a step at a time, in about four seconds.
        Case{"LightSceneClimbsBack", {2.0, 8.0}, 0.5f, 0.0, 1.0f, 1.0f, 300, 4},
        Case{"LightSceneClimbsOnlyAsFarAsItFits", {4.0, 30.0}, 0.5f, 0.0, 0.5625f, 0.625f, 300, 2}),
    [](const testing::TestParamInfo<Case>& param) { return param.param.name; });

TEST(RenderScaleGovernor, ClimbingBackNeverOverrunsTheBudget) {
    RenderScaleGovernor governor;
    float scale = 0.5f;
    const Scene scene{3.0, 12.0};  // 15 ms at full
    const Played run = play(governor, scale, scene, 600);
    ASSERT_EQ(scale, 1.0f);
    for (const float seen : run.scales) EXPECT_LE(scene.seconds(seen), kBudget);
}

TEST(RenderScaleGovernor, ALongFrameSuchAsALoadMovesNothing) {
    RenderScaleGovernor governor;
    float scale = 1.0f;
    const Scene quick{2.0, 8.0};
    play(governor, scale, quick, 30);
    scale = governor.frame(0.5, scale);  // half a second spent loading
    scale = governor.frame(0.1, scale);  // and the first frame's shaders
    EXPECT_EQ(play(governor, scale, quick, 300).changes, 0);
    EXPECT_EQ(scale, 1.0f);
}

TEST(RenderScaleGovernor, TheScaleFoundIsKeptIntoTheNextScene) {
    RenderScaleGovernor governor;
    float scale = 1.0f;
    play(governor, scale, {4.0, 30.0}, 30);
    ASSERT_EQ(scale, 0.625f);
    governor.forgetFrames();  // the next level, as heavy: it starts where the last one settled
    EXPECT_EQ(play(governor, scale, {4.0, 30.0}, 300).changes, 0);
    EXPECT_EQ(scale, 0.625f);
    governor.forgetFrames();  // a lighter one: it climbs from there
    play(governor, scale, {2.0, 8.0}, 300);
    EXPECT_EQ(scale, 1.0f);
}

}  // namespace
