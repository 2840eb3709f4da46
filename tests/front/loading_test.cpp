// The splash screen: 5.5 s of game time, then the scene at build index 1; leaving it cancels.

#include <gtest/gtest.h>

#include "content/scene_list.h"
#include "fixtures/engine_fixture.h"
#include "platform/time.h"

namespace {

// Runs the real splash scene in front of two tiny scenes and watches which one follows. The
// counter rises when the next scene is built, so it shows both a repeated load and one that should
// have been cancelled.
int nextSceneBuilds = 0;
void nextScene(Scene& scene) {
    ++nextSceneBuilds;
    scene.createObject("Next");
}
void elsewhereScene(Scene& scene) { scene.createObject("Elsewhere"); }

class LoadingTest : public EngineFixture {
protected:
    void SetUp() override {
        nextSceneBuilds = 0;
        // Build indices follow the order of addScene, so Splash must come first and Next second
        // for index 1 to mean Next.
        ASSERT_EQ(addScene("Splash", buildSplashScene), 0);
        ASSERT_EQ(addScene("Next", nextScene), 1);
        addScene("Elsewhere", elsewhereScene);
    }
};

class LoadingAfterTimeScale : public LoadingTest, public ::testing::WithParamInterface<float> {};

TEST_P(LoadingAfterTimeScale, LoadsBuildIndexOneFiveAndAHalfSecondsAfterItStarts) {
    Time::setTimeScale(GetParam());  // left behind by an earlier scene
    runtime.loadSceneNow("Splash");  // start runs as the scene loads
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);

    // Stops one frame short of 5.5 s, so the single frame after it must do the load.
    runFor(5.5 - kFrame);
    EXPECT_EQ(scene().name(), "Splash") << "loaded before the 5.5 s were over";
    frames(1);
    EXPECT_EQ(scene().buildIndex(), 1);
    EXPECT_EQ(scene().name(), "Next");

    runFor(10.0);
    EXPECT_EQ(nextSceneBuilds, 1) << "the next scene is loaded once";
}

INSTANTIATE_TEST_SUITE_P(LeftoverScales, LoadingAfterTimeScale, ::testing::Values(1.0f, 0.01f, 0.001f, 0.0f));

TEST_F(LoadingTest, LeavingTheSplashBeforeTheWaitIsOverCancelsTheLoad) {
    runtime.loadSceneNow("Splash");
    runFor(3.0);
    runtime.loadSceneNow("Elsewhere");
    // Makes 13 s in all, far beyond the 5.5 s wait.
    runFor(10.0);
    EXPECT_EQ(scene().name(), "Elsewhere");
    EXPECT_EQ(nextSceneBuilds, 0);
}

}  // namespace
