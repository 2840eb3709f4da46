// Timed sequences and delayed calls: scaled waits, deactivation, destruction and scene loads.

#include <gtest/gtest.h>

#include <vector>

#include "fixtures/engine_fixture.h"
#include "platform/behaviour.h"
#include "platform/time.h"

namespace {

struct Recorder : Behaviour {
    // One frame number is added for each step reached, so the size tells how far the sequence got
    // and the difference between two entries how many frames a wait took.
    std::vector<std::uint64_t> stepFrames;
    int delayedCalls = 0;
    float firstWait = 1.0f;

    Routine TwoWaits() {
        stepFrames.push_back(Time::frameCount());
        co_await wait(firstWait);
        stepFrames.push_back(Time::frameCount());
        co_await wait(0.5f);
        stepFrames.push_back(Time::frameCount());
    }
    void Delayed() { ++delayedCalls; }
};

// Set each time recorderScene is built, and good only while that scene is loaded. After another
// scene replaces it the pointer must not be used until Timed is built again.
Recorder* recorder = nullptr;

void recorderScene(Scene& scene) {
    GameObject& holder = scene.createObject("Holder");
    recorder = &holder.addComponent<Recorder>();
}

class TimedSequenceTest : public EngineFixture {
protected:
    void SetUp() override { loadScene("Timed", recorderScene); }
};

// The frame count is waitSeconds / timeScale * 60. For a wait of 0.5 at scale 0.01 that is 50 real
// seconds, or 3000 frames.
struct ScaleCase {
    float timeScale;
    float waitSeconds;
    int framesUntilResume;  // at 60 frames per real second
};

class TimedSequenceScales : public TimedSequenceTest, public ::testing::WithParamInterface<ScaleCase> {};

TEST_P(TimedSequenceScales, WaitsCountScaledGameTime) {
    const ScaleCase c = GetParam();
    // The scale is set before the sequence starts, so the whole wait passes at one scale.
    Time::setTimeScale(c.timeScale);
    recorder->firstWait = c.waitSeconds;
    frames(1);
    recorder->startRoutine(recorder->TwoWaits());
    ASSERT_EQ(recorder->stepFrames.size(), 1u) << "a started sequence runs at once up to its first wait";

    // Stopping one frame short and then running one more pins the resume to an exact frame.
    // Rounding that adds up over 30000 tiny steps would show here as a frame early or late.
    frames(c.framesUntilResume - 1);
    EXPECT_EQ(recorder->stepFrames.size(), 1u) << "resumed a frame early";
    frames(1);
    ASSERT_EQ(recorder->stepFrames.size(), 2u) << "not resumed when the wait was over";
    EXPECT_EQ(recorder->stepFrames[1] - recorder->stepFrames[0], static_cast<std::uint64_t>(c.framesUntilResume));
}

TEST_P(TimedSequenceScales, DelayedCallsCountScaledGameTime) {
    const ScaleCase c = GetParam();
    Time::setTimeScale(c.timeScale);
    frames(1);
    recorder->invoke(&Recorder::Delayed, c.waitSeconds);
    frames(c.framesUntilResume - 1);
    EXPECT_EQ(recorder->delayedCalls, 0);
    frames(1);
    EXPECT_EQ(recorder->delayedCalls, 1);
    // Twice the delay again is enough time for a call that repeats to give itself away.
    frames(c.framesUntilResume * 2);
    EXPECT_EQ(recorder->delayedCalls, 1) << "a delayed call runs once";
}

INSTANTIATE_TEST_SUITE_P(Scales, TimedSequenceScales,
                         ::testing::Values(ScaleCase{1.0f, 3.0f, 180}, ScaleCase{1.0f, 0.5f, 30},
                                           ScaleCase{0.01f, 0.5f, 3000}, ScaleCase{0.01f, 0.02f, 120},
                                           ScaleCase{0.001f, 0.5f, 30000}, ScaleCase{0.001f, 0.01f, 600}));

TEST_F(TimedSequenceTest, TimeScaleChangeMidWaitStretchesTheRest) {
    frames(1);
    recorder->startRoutine(recorder->TwoWaits());  // waits 1 s
    runFor(0.5);                                   // half of it at scale 1
    Time::setTimeScale(0.01f);
    // Game time is now 0.5 + 0.49 = 0.99 s, just short of the 1 s wait. The next 1.1 s add 0.011
    // and bring it to 1.001. The second wait of 0.5 s would need 50 real seconds at this scale, so
    // the count stops at 2.
    runFor(49.0);  // 0.49 s of game time
    EXPECT_EQ(recorder->stepFrames.size(), 1u);
    runFor(1.1);  // the last 0.01 s
    EXPECT_EQ(recorder->stepFrames.size(), 2u);
}

TEST_F(TimedSequenceTest, ZeroWaitResumesNextFrame) {
    // Even a wait of zero hands control back once, so the second step must not run within
    // startRoutine. The following wait of 0.5 s keeps the count at 2 after one frame.
    recorder->firstWait = 0.0f;
    frames(1);
    recorder->startRoutine(recorder->TwoWaits());
    EXPECT_EQ(recorder->stepFrames.size(), 1u);
    frames(1);
    EXPECT_EQ(recorder->stepFrames.size(), 2u);
}

TEST_F(TimedSequenceTest, DeactivatingTheObjectEndsItsSequencesForGood) {
    frames(1);
    recorder->startRoutine(recorder->TwoWaits());
    runFor(0.5);
    recorder->gameObject().setActive(false);
    // The wait of 1 s would have run out during this time, at 1.1 s. The 3 s after reactivation
    // then show that the sequence is neither resumed late nor started over.
    runFor(0.6);
    recorder->gameObject().setActive(true);
    runFor(3.0);
    EXPECT_EQ(recorder->stepFrames.size(), 1u) << "a sequence must not survive deactivation";
    EXPECT_EQ(scene().runningRoutineCount(), 0u);
}

TEST_F(TimedSequenceTest, DeactivatingAParentEndsTheChildsSequences) {
    GameObject& parent = scene().createObject("Parent");
    GameObject& child = scene().createObject("Child", &parent);
    auto& childRecorder = child.addComponent<Recorder>();
    frames(1);
    childRecorder.startRoutine(childRecorder.TwoWaits());
    // No frame runs between the two calls, so the sequence must end in the deactivation itself. A
    // check made once a frame would find the child active again and let it go on.
    parent.setActive(false);
    parent.setActive(true);
    runFor(2.0);
    EXPECT_EQ(childRecorder.stepFrames.size(), 1u);
}

TEST_F(TimedSequenceTest, DelayedCallsSurviveDeactivationButNotDestruction) {
    frames(1);
    recorder->invoke(&Recorder::Delayed, 1.0f);
    // Left inactive for the whole delay. Unlike a sequence, the delayed call still arrives, so
    // deactivating an object does not cancel what was set up with invoke.
    recorder->gameObject().setActive(false);
    runFor(1.1);
    EXPECT_EQ(recorder->delayedCalls, 1);

    GameObject& doomed = scene().createObject("Doomed");
    auto& doomedRecorder = doomed.addComponent<Recorder>();
    doomedRecorder.invoke(&Recorder::Delayed, 1.0f);
    doomedRecorder.startRoutine(doomedRecorder.TwoWaits());
    // Both a delayed call and a sequence are pending at this point, so the destroy has to clear
    // two kinds of waiting work.
    scene().destroy(doomed);
    EXPECT_TRUE(scene().find("Doomed")) << "destroy waits for the end of the frame";
    frames(1);
    EXPECT_FALSE(scene().find("Doomed"));
    runFor(2.0);  // would touch freed memory if the call or the sequence were still pending
    EXPECT_EQ(scene().runningRoutineCount(), 0u);
}

TEST_F(TimedSequenceTest, SceneLoadEndsSequencesAndDelayedCalls) {
    static int callsSeen = 0;
    callsSeen = 0;
    struct Counter : Behaviour {
        Routine Count() {
            co_await wait(1.0f);
            ++callsSeen;
        }
        void Bump() { ++callsSeen; }
    };
    // A static function of a local struct can be passed as the scene builder and still name the
    // local Counter, which a function outside the test could not.
    struct Builder {
        static void build(Scene& s) {
            auto& counter = s.createObject("Counter").addComponent<Counter>();
            (void)counter;
        }
    };
    loadScene("WithCounter", Builder::build);
    frames(1);
    auto* counter = scene().find("Counter")->getComponent<Counter>();
    counter->startRoutine(counter->Count());
    counter->invoke(&Counter::Bump, 1.0f);
    // Only asks for the load, which takes place when the next frame ends. Both 1 s waits are far
    // from over by then, so a count of zero covers the sequence and the delayed call alike.
    SceneManager::loadScene("Timed");
    frames(1);
    EXPECT_EQ(scene().name(), "Timed");
    runFor(2.0);
    EXPECT_EQ(callsSeen, 0);
}

TEST_F(TimedSequenceTest, SequenceThatDeactivatesItsOwnObjectStops) {
    static int after = 0;
    after = 0;
    struct SelfStopper : Behaviour {
        Routine Run() {
            co_await wait(0.1f);
            // The sequence is running while its own object is switched off, so it cannot simply be
            // torn down here. The body goes on to the next co_await and must not be resumed from
            // there.
            gameObject().setActive(false);
            co_await wait(0.1f);
            ++after;
        }
    };
    auto& stopper = scene().createObject("Stopper").addComponent<SelfStopper>();
    frames(1);
    stopper.startRoutine(stopper.Run());
    runFor(1.0);
    EXPECT_EQ(after, 0);
    EXPECT_EQ(scene().runningRoutineCount(), 0u);
}

TEST_F(TimedSequenceTest, ASequenceCannotStartOnAnInactiveObject) {
    recorder->gameObject().setActive(false);
    // Calling TwoWaits only makes the sequence; its body waits for startRoutine. An active object
    // would have recorded the first step at once, so an empty list shows that nothing of it ran.
    recorder->startRoutine(recorder->TwoWaits());
    EXPECT_TRUE(recorder->stepFrames.empty());
    EXPECT_EQ(scene().runningRoutineCount(), 0u);
}

}  // namespace
