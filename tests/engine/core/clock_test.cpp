// The clock, the fixed-step accumulator, the log and the random generator.

#include <gtest/gtest.h>

#include <vector>

#include "fixtures/engine_fixture.h"
#include "platform/log.h"
#include "platform/random.h"
#include "platform/time.h"

namespace {

// The tests feed the engine frames of chosen real length and read back the clock, the physics step
// count, the log and the random generator, so results do not depend on how fast the machine runs.
// The scene is built empty, and the fixture's runtime holds the state they share.
void emptyScene(Scene&) {}

class ClockTest : public EngineFixture {
protected:
    void SetUp() override { loadScene("Empty", emptyScene); }
};

TEST_F(ClockTest, DeltaTimeIsCappedRealTimeTimesTheScale) {
    Time::setTimeScale(0.5f);
    frames(1, 0.1f);
    EXPECT_FLOAT_EQ(Time::deltaTime(), 0.05f);
    // The cap comes before the scale: 2 s becomes 1/3 s, then half of that is 1/6 s.
    frames(1, 2.0f);
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 1.0f / 3.0f) << "a stall is capped at a third of a second";
    EXPECT_FLOAT_EQ(Time::deltaTime(), 1.0f / 6.0f);
    Time::setTimeScale(0.0f);
    const double before = Time::time();
    frames(10);
    EXPECT_EQ(Time::time(), before) << "time scale 0 freezes game time";
}

TEST_F(ClockTest, PhysicsStepsFollowGameTimeInFixedSteps) {
    struct Case {
        float timeScale;
        double realSeconds;
        int expectedSteps;
    };
    // A step is 0.02 s of game time, so 20 real seconds at scale 0.001 make exactly one.
    const Case cases[] = {{1.0f, 1.0, 50}, {0.01f, 100.0, 50}, {0.001f, 20.0, 1}, {0.0f, 5.0, 0}};
    for (const Case& c : cases) {
        // Drops time left over from the previous case; the count is read as a difference.
        runtime.stepper().reset();
        const std::uint64_t before = runtime.stepper().stepsRun();
        Time::setTimeScale(c.timeScale);
        runFor(c.realSeconds);
        // One step of slack for rounding in the summed frame times.
        EXPECT_NEAR(static_cast<double>(runtime.stepper().stepsRun() - before), c.expectedSteps, 1)
            << "time scale " << c.timeScale;
    }
}

TEST_F(ClockTest, LogLinesReachTheSinkAndAreKept) {
    std::vector<std::string> seen;
    runtime.log().sink = [&](engine::LogLevel, std::string_view line) { seen.emplace_back(line); };
    Debug::log("unlock");
    Debug::log("2");
    Debug::log("2");
    EXPECT_EQ(seen, (std::vector<std::string>{"unlock", "2", "2"}));
    EXPECT_EQ(logCount("2"), 2u);
    // Ten lines more than fit, enough to push out the earlier ones.
    for (std::size_t i = 0; i < engine::LogBuffer::kKept + 10; ++i) Debug::log("3");
    EXPECT_EQ(runtime.log().lines().size(), engine::LogBuffer::kKept);
    EXPECT_EQ(logCount("unlock"), 0u) << "only the latest lines are kept";
}

TEST_F(ClockTest, SeededRandomRepeatsAndRangesExcludeTheIntegerMaximum) {
    runtime.seed(7);
    std::vector<int> first;
    for (int i = 0; i < 50; ++i) first.push_back(Random::range(0, 3));
    runtime.seed(7);
    std::vector<int> second;
    for (int i = 0; i < 50; ++i) second.push_back(Random::range(0, 3));
    EXPECT_EQ(first, second);
    bool sawEach[3] = {};
    for (int value : first) {
        ASSERT_GE(value, 0);
        ASSERT_LT(value, 3);
        sawEach[value] = true;
    }
    EXPECT_TRUE(sawEach[0] && sawEach[1] && sawEach[2]);
    // An empty integer range gives its lower bound.
    EXPECT_EQ(Random::range(5, 5), 5);
    const float f = Random::range(2.0f, 4.0f);
    EXPECT_GE(f, 2.0f);
    // Unlike the integer form, the float form may return its maximum.
    EXPECT_LE(f, 4.0f);
}

}  // namespace
