// SkyController: the dusk, the night shower, the dawn, the day shower and the cycle beginning
// again, with S (speed) = 10 s.

#include <gtest/gtest.h>

#include "environment/SkyController.h"
#include "fixtures/engine_fixture.h"
#include "platform/game_object.h"
#include "platform/render.h"
#include "platform/render_settings.h"

namespace {

// Plays the sky's cycle frame by frame and measures how long each phase takes in game time. Every
// test starts from the scene built here, with one SkyController, its light and two rain objects.
// The tests watch the controller's exposure, colour channels, phase number and darkening flag, and
// see a shower only through the rain objects being active. In the long test each measurement
// starts where the one before it ended, so its steps can't be reordered.
void skyScene(Scene& s) {
    auto& sky = s.createObject("Sky").addComponent<SkyController>();
    sky.speed = 10.0f;
    sky.lt = &s.createObject("Sun").addComponent<Light>();
    GameObject& rain = s.createObject("Rain");
    GameObject& rain2 = s.createObject("Rain2");
    rain.setActive(false);
    rain2.setActive(false);
    sky.Rain = {&rain, &rain2};
}

class SkyControllerTest : public EngineFixture {
protected:
    void SetUp() override { loadScene("Sky", skyScene); }
    // Looked up afresh on each call, so it still finds the controller after a test has loaded a
    // second scene.
    SkyController& sky() { return *scene().find("Sky")->getComponent<SkyController>(); }
    // True only while both rain objects are active, so waiting for its opposite ends as soon as
    // either goes off.
    bool raining() { return scene().find("Rain")->activeSelf() && scene().find("Rain2")->activeSelf(); }
    // Runs frames until `done` holds; the game time it took.
    template <class Done>
    double until(Done done, double most = 400.0) {
        double seconds = 0.0;
        // The cap ends a wait whose condition never comes; the result is then about `most`, which
        // the callers' range checks reject. A condition that already holds gives 0.
        while (!done() && seconds < most) {
            frames(1);
            seconds += kFrame;
        }
        return seconds;
    }
};

TEST_F(SkyControllerTest, ThePhasesLastWhatSpeedAndTheShowersSay) {
    EXPECT_FLOAT_EQ(renderSettings().exposure(), SkyController::kTop) << "written at start";
    frames(1);
    EXPECT_TRUE(sky().darkening()) << "the dusk begins on the first frame";
    EXPECT_LT(sky().exposure(), SkyController::kTop);
    EXPECT_EQ(sky().r, 1.0f) << "the light waits for 1.5";

    const double dusk = until([&] { return raining(); });
    EXPECT_NEAR(dusk, 12.9, 0.1);
    EXPECT_NEAR(sky().r, -0.05f, 0.02f) << "no lower bound";
    EXPECT_NEAR(renderSettings().exposure(), SkyController::kNight, 0.01f);

    const double night = until([&] { return !raining(); });
    EXPECT_NEAR(night, 97.5, 0.1);
    EXPECT_TRUE(SkyController::Raingoingtostop);
    EXPECT_EQ(sky().phase(), 1);
    // The dawn doesn't put the light back to 1. It adds about 0.24 to what the night left, against
    // the 1.05 the dusk took, so the gain is measured from here.
    const float beforeDawn = sky().r;
    const double dawn = until([&] { return sky().darkening(); });
    EXPECT_NEAR(dawn, 12.9, 0.1);
    EXPECT_NEAR(sky().r - beforeDawn, 0.24f, 0.02f);

    const double day = until([&] { return raining(); });
    EXPECT_NEAR(day, 0.4, 0.05);
    const double toCount2 = until([&] { return sky().phase() == 2; });
    EXPECT_NEAR(toCount2, 45.0, 0.1);
    const double dayShower = until([&] { return !raining(); });
    // Both waits count from the start of the day shower: 45 s until phase 2, then about 36.5 s
    // more.
    EXPECT_NEAR(toCount2 + dayShower, 81.5, 0.1);
    EXPECT_NEAR(sky().exposure(), SkyController::kDayRain, 0.01f);

    // After the day shower the exposure climbs back to the top and the dusk begins again.
    const double back = until([&] { return sky().phase() == 0 && sky().darkening(); });
    EXPECT_LT(back, 1.0);
    const double secondDusk = until([&] { return raining(); });
    EXPECT_NEAR(secondDusk, 12.9, 0.2);
}

TEST_F(SkyControllerTest, EachShowerStartsOncePerPhase) {
    until([&] { return raining(); });
    frames(600);  // ten seconds of the held night check
    // The condition that starts the shower holds on all these frames; starting a routine on each
    // would leave hundreds running.
    EXPECT_EQ(scene().runningRoutineCount(), 1u);
}

TEST_F(SkyControllerTest, BrighteningStopsForEveryChannelOnceOneReachesOne) {
    loadScene("Sky bright", skyScene);
    // The dusk takes about 1.05 from each channel, so r = 1.9 reaches the dawn at 0.85. It needs
    // only 0.15 to get to 1, less than the full 0.24, and g may then gain no more than that 0.15.
    sky().r = 1.9f;
    sky().g = 0.5f;
    sky().b = 0.5f;
    until([&] { return sky().phase() == 1; });
    const float rAtDawn = sky().r, gAtDawn = sky().g;  // about 0.85 and -0.55
    until([&] { return sky().darkening(); });
    EXPECT_GE(sky().r, 1.0f);
    EXPECT_LT(sky().r, 1.01f) << "r stops at 1 rather than gaining the whole 0.24";
    EXPECT_NEAR(sky().g - gAtDawn, sky().r - rAtDawn, 1e-3f) << "and g and b stop with it";
    EXPECT_LT(sky().g - gAtDawn, 0.2f);
}

}  // namespace

// The runner's jump to the night leaves the sky as the dusk itself does, and the night goes on.
TEST_F(SkyControllerTest, NightfallAtOnceIsTheDusksEnd) {
    frames(1);  // started: the dusk has begun
    // Takes effect within the call: exposure and light are checked before another frame runs,
    // while the rain waits for the next update.
    sky().nightfall();
    EXPECT_FLOAT_EQ(renderSettings().exposure(), SkyController::kNight);
    EXPECT_NEAR(sky().r, -0.05f, 1e-5f) << "the light as the dusk leaves it";
    EXPECT_FALSE(raining());
    frames(1);
    EXPECT_TRUE(raining()) << "the night's shower begins at the next update";
    EXPECT_NEAR(until([&] { return !raining(); }), 97.5, 0.1);
    EXPECT_EQ(sky().phase(), 1);

    frames(60);
    ASSERT_GT(sky().exposure(), SkyController::kNight) << "the dawn";
    // Called again in phase 1, it resets the exposure but not the phase, so the dawn starts over.
    sky().nightfall();
    EXPECT_FLOAT_EQ(renderSettings().exposure(), SkyController::kNight);
    frames(60);
    EXPECT_GT(sky().exposure(), SkyController::kNight) << "after the night's shower the dawn comes on, no second shower";
    EXPECT_FALSE(raining());
}
