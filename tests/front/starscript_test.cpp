// Opening screens with Starscript: a fresh 3 s wait on every activation, then the named scene.

#include <gtest/gtest.h>

#include "fixtures/engine_fixture.h"
#include "front/Starscript.h"
#include "platform/time.h"

namespace {

// Counts how often the target scene is built, which reveals a second load that the scene name
// alone would not show.
int targetBuilds = 0;
void introScene(Scene& scene) {
    scene.createObject("Intro").addComponent<Starscript>().sceneName = "Target";
    scene.createObject("Title");
}
void targetScene(Scene& scene) {
    ++targetBuilds;
    scene.createObject("Target");
}
void elsewhereScene(Scene& scene) { scene.createObject("Elsewhere"); }

class StarscriptTest : public EngineFixture {
protected:
    void SetUp() override {
        // The counter is a global and would otherwise carry over from the previous test.
        targetBuilds = 0;
        addScene("Intro", introScene);
        addScene("Target", targetScene);
        addScene("Elsewhere", elsewhereScene);
    }
    GameObject& intro() { return *scene().find("Intro"); }
};

class StarscriptAfterTimeScale : public StarscriptTest, public ::testing::WithParamInterface<float> {};

// The time scale is set before the load, so each case checks that activation replaces the leftover
// value, including a scale of 0, and that the wait still takes 3 s.
TEST_P(StarscriptAfterTimeScale, LoadsItsSceneThreeSecondsAfterTheSceneLoads) {
    Time::setTimeScale(GetParam());  // left behind by an earlier scene
    runtime.loadSceneNow("Intro");
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f) << "activation sets the time scale";

    // Stops one frame short of 3 s, so the single frame after it must be the one that loads the
    // target.
    runFor(3.0 - kFrame);
    EXPECT_EQ(scene().name(), "Intro") << "loaded before the 3 s were over";
    frames(1);
    EXPECT_EQ(scene().name(), "Target");
    EXPECT_EQ(targetBuilds, 1);
}

INSTANTIATE_TEST_SUITE_P(LeftoverScales, StarscriptAfterTimeScale, ::testing::Values(1.0f, 0.01f, 0.001f, 0.0f));

struct Reactivation {
    const char* name;
    double inactiveSeconds;  // between deactivation (2 s in) and reactivation
};
void PrintTo(const Reactivation& c, std::ostream* out) { *out << c.name; }

class StarscriptReactivation : public StarscriptTest, public ::testing::WithParamInterface<Reactivation> {};

// The first activation has used 2 s of its wait. If that wait went on after reactivation, the
// target would load after 1 s instead of 3 s.
TEST_P(StarscriptReactivation, LoadsThreeSecondsAfterTheSecondActivationAndOnce) {
    runtime.loadSceneNow("Intro");
    runFor(2.0);
    intro().setActive(false);
    runFor(GetParam().inactiveSeconds);
    Time::setTimeScale(0.01f);  // a scale left by something else meanwhile
    intro().setActive(true);
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);

    runFor(3.0 - kFrame);
    EXPECT_EQ(scene().name(), "Intro") << "the first wait survived deactivation, or the second ended early";
    frames(1);
    EXPECT_EQ(scene().name(), "Target");
    // Leaves time for a leftover wait to fire; the count must still be 1.
    runFor(5.0);
    EXPECT_EQ(targetBuilds, 1);
}

// The first wait would have ended 1 s after deactivation. The pauses of 0, 1 and 2 s put
// reactivation before, at and after that moment.
INSTANTIATE_TEST_SUITE_P(Pauses, StarscriptReactivation,
                         ::testing::Values(Reactivation{"AtOnce", 0.0}, Reactivation{"AfterASecond", 1.0},
                                           Reactivation{"PastTheFirstWait", 2.0}),
                         [](const auto& tested) { return std::string(tested.param.name); });

TEST_F(StarscriptTest, StaysWhileDeactivated) {
    runtime.loadSceneNow("Intro");
    runFor(2.0);
    intro().setActive(false);
    // With the 2 s before it, this goes far beyond the 3 s wait, so a wait that kept running while
    // inactive would have loaded the target.
    runFor(10.0);
    EXPECT_EQ(scene().name(), "Intro");
    EXPECT_EQ(targetBuilds, 0);
}

TEST_F(StarscriptTest, LeavingTheSceneBeforeTheWaitIsOverCancelsTheLoad) {
    runtime.loadSceneNow("Intro");
    runFor(2.0);
    // Replacing the scene removes the object that was waiting. Its load must go with it and not
    // pull the player out of the new scene.
    runtime.loadSceneNow("Elsewhere");
    runFor(10.0);
    EXPECT_EQ(scene().name(), "Elsewhere");
    EXPECT_EQ(targetBuilds, 0);
}

}  // namespace
