// Fixed physics steps: the hook lists run in order each step, and after a stall physics has
// stepped all the game time that update sees.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fixtures/engine_fixture.h"
#include "platform/behaviour.h"
#include "platform/game_object.h"
#include "platform/time.h"

namespace {

// Adds up the game time handed to update. The total is static, so a test reads it without finding
// the component, but it also outlives a scene and has to be zeroed in SetUp.
struct GameTimeWatcher : Behaviour {
    static inline double seenInUpdate = 0.0;
    void update() override { seenInUpdate += Time::deltaTime(); }
};

void watchedScene(Scene& scene) { scene.createObject("Watcher").addComponent<GameTimeWatcher>(); }

class FixedStepTest : public EngineFixture {
protected:
    void SetUp() override {
        GameTimeWatcher::seenInUpdate = 0.0;
        loadScene("Watched", watchedScene);
    }
    double physicsSeconds() {
        // Multiplies a step count in double rather than summing floats, so rounding does not build
        // up over many steps.
        return static_cast<double>(runtime.stepper().stepsRun()) * static_cast<double>(Time::fixedDeltaTime);
    }
};

TEST_F(FixedStepTest, HooksRunInOrderAroundTheWorldStep) {
    std::vector<std::string> calls;
    engine::FixedStepper& stepper = runtime.stepper();
    const auto drag = stepper.addPreStep(engine::StepOrder::kDrag, [&](float) { calls.push_back("drag"); });
    // Registered after drag but expected before it: the StepOrder value decides the order, not the
    // order of registration.
    const auto forces =
        stepper.addPreStep(engine::StepOrder::kFixedUpdate, [&](float s) { calls.push_back("forces " + std::to_string(s)); });
    const auto sync = stepper.addPostStep(engine::StepOrder::kSyncTransforms, [&](float) { calls.push_back("sync"); });
    stepper.setWorldStep([&](float) { calls.push_back("world"); });

    frames(1, 0.02f);
    EXPECT_EQ(calls, (std::vector<std::string>{"forces " + std::to_string(0.02f), "drag", "world", "sync"}));

    // The hooks capture the local calls list by reference while the stepper belongs to the
    // fixture, so they must be gone before this body returns.
    stepper.remove(drag);
    stepper.remove(forces);
    stepper.remove(sync);
    stepper.setWorldStep(nullptr);
    calls.clear();
    frames(3, 0.02f);
    EXPECT_TRUE(calls.empty()) << "removed hooks stay quiet";
}

TEST_F(FixedStepTest, AfterAStallPhysicsHasSteppedTheGameTimeUpdateSees) {
    struct Case {
        float timeScale;
        float stallSeconds;
    };
    const Case cases[] = {{1.0f, 1.0f}, {1.0f, 0.25f}, {4.0f, 1.0f}, {0.5f, 1.0f}};
    for (const Case& c : cases) {
        Time::setTimeScale(c.timeScale);
        frames(30);
        frames(1, c.stallSeconds);  // the stall
        frames(2);
        // Neither total is reset between cases, so a lag left by one stall would still show in the
        // next.
        const double gameSeen = GameTimeWatcher::seenInUpdate;
        EXPECT_GE(gameSeen - physicsSeconds(), -1e-4) << "physics never runs ahead of the game";
        // Less than one fixed step may be left waiting for a later frame; the extra 1e-4 allows
        // for rounding. Comparing with what update saw, not with scale times stall, keeps the
        // check independent of how long a frame is allowed to be.
        EXPECT_LT(gameSeen - physicsSeconds(), Time::fixedDeltaTime + 1e-4)
            << "time scale " << c.timeScale << ", stall " << c.stallSeconds << " s: physics lags update";
        EXPECT_NEAR(gameSeen, Time::time(), 1e-4);
    }
}

}  // namespace
