// The engine note: revolutions through the gears, the note's pitch and loudness following them.

#include <gtest/gtest.h>

#include "content/sound_library.h"
#include "fixtures/engine_fixture.h"
#include "platform/audio.h"
#include "platform/engine_sound.h"
#include "platform/game_object.h"
#include "platform/time.h"
#include "platform/vehicle.h"

namespace {

// The engine note is checked at two levels: engineRevolutions() as a plain function of speed and
// throttle, and EngineSound as the component that turns revolutions into the pitch and volume of
// an AudioSource on its own object. The fixture steers the component through VehicleSpeed and
// Driver, which are static and outlive a test, so both are reset before and after each one. The
// pitch expected is revolutions divided by idle: 1.0 at 900 and about 3.78 at 3400.
constexpr float kIdle = 900.0f;
constexpr float kRedline = 3400.0f;

struct RevCase {
    float speedKmh;
    float throttle;
    float low, high;  // expected revolutions between
};

class EngineRevolutionsTest : public ::testing::TestWithParam<RevCase> {};

TEST_P(EngineRevolutionsTest, FollowTheRoadSpeedThroughTheGears) {
    const RevCase& c = GetParam();
    const float rpm = engineRevolutions(c.speedKmh, c.throttle, kIdle, kRedline);
    EXPECT_GE(rpm, c.low) << c.speedKmh << " km/h, throttle " << c.throttle;
    EXPECT_LE(rpm, c.high) << c.speedKmh << " km/h, throttle " << c.throttle;
}

// Where low equals high the result must be exact. For reversing, the direction is ignored and half
// of first gear's 16 km/h lies midway between idle and redline: (900 + 3400) / 2 = 2150.
INSTANTIATE_TEST_SUITE_P(
    Table, EngineRevolutionsTest,
    ::testing::Values(RevCase{0.0f, 0.0f, kIdle, kIdle},          // standing, idling
                      RevCase{0.0f, 1.0f, 1800.0f, 2000.0f},      // standing, revved
                      RevCase{16.0f, 0.0f, kRedline, kRedline},   // top of first gear
                      RevCase{16.5f, 0.0f, 2000.0f, 2200.0f},     // just after the shift to second
                      RevCase{-8.0f, 0.0f, 2100.0f, 2200.0f},     // reversing: half-way up first
                      RevCase{100.0f, 0.0f, kRedline, kRedline},  // top of fifth
                      RevCase{180.0f, 1.0f, kRedline, kRedline},  // flying off a ramp: held at redline
                      RevCase{5.0f, 1.5f, 1900.0f, 2000.0f}));   // throttle beyond 1 counts as 1

// The speeds must stay inside one gear. Across a shift the revolutions fall, as from 3400 at 16
// km/h to about 2100 at 16.5 in the table, and the comparison with the last value would fail.
TEST(EngineRevolutions, RiseWithSpeedWithinAGear) {
    float last = 0.0f;
    for (float speed = 31.0f; speed <= 48.0f; speed += 1.0f) {
        const float rpm = engineRevolutions(speed, 0.0f, kIdle, kRedline);
        EXPECT_GT(rpm, last);
        last = rpm;
    }
}

class EngineSoundTest : public EngineFixture {
protected:
    EngineSoundTest() {
        VehicleSpeed::speed = 0.0f;
        Driver::release();
        loadScene("Yard", [](Scene& scene) {
            auto& engine = scene.createObject("Truck").addComponent<EngineSound>();
            engine.clip = &engineClip();
        });
        frames(1);
    }
    ~EngineSoundTest() override {
        VehicleSpeed::speed = 0.0f;
        Driver::release();
    }
    EngineSound& engine() { return *scene().find("Truck")->getComponent<EngineSound>(); }
    // The scene adds only an EngineSound, so the AudioSource found here is one that came with it.
    AudioSource& source() { return *scene().find("Truck")->getComponent<AudioSource>(); }
};

TEST_F(EngineSoundTest, PlaysItsLoopAsA3dSoundOnTheTruck) {
    EXPECT_TRUE(source().isPlaying());
    EXPECT_EQ(source().clip, &engineClip());
    EXPECT_TRUE(source().loop);
    EXPECT_EQ(source().spatialBlend, 1.0f);
    EXPECT_FLOAT_EQ(source().pitch, 1.0f) << "idling plays the clip as it was made";
}

TEST_F(EngineSoundTest, PitchAndLoudnessFollowTheEngineSmoothly) {
    const float idleVolume = source().volume;
    Driver::hold({.throttle = 1.0f, .brake = 0.0f, .steer = 0.0f});
    VehicleSpeed::speed = 16.0f;  // top of first gear
    // One frame must move the pitch off 1.0 without reaching 3.78; the two seconds that follow let
    // it settle.
    frames(1);
    EXPECT_GT(source().pitch, 1.0f);
    EXPECT_LT(source().pitch, kRedline / kIdle) << "the note glides, it does not jump";
    runFor(2.0);
    EXPECT_NEAR(source().pitch, kRedline / kIdle, 0.01f);
    // The two tolerances agree: 0.01 of pitch is 9 revolutions at an idle of 900.
    EXPECT_NEAR(engine().rpm(), kRedline, 10.0f);
    EXPECT_GT(source().volume, idleVolume);

    Driver::release();
    VehicleSpeed::speed = 0.0f;
    runFor(2.0);
    EXPECT_NEAR(source().pitch, 1.0f, 0.01f);
    EXPECT_FLOAT_EQ(source().volume, idleVolume);
}

TEST_F(EngineSoundTest, FallsQuietWhileThePauseAllButStopsTheGameAndComesBack) {
    const float idleVolume = source().volume;
    for (float paused : {0.001f, 0.01f}) {
        Time::setTimeScale(paused);
        frames(1);
        EXPECT_LT(source().volume, 0.01f) << "time scale " << paused;
        EXPECT_TRUE(source().isPlaying()) << "carries on where it was when the game goes on";
    }
    Time::setTimeScale(1.0f);
    // A single frame must restore the volume in full, so the way out of a pause does not glide as
    // the pitch does.
    frames(1);
    EXPECT_FLOAT_EQ(source().volume, idleVolume);
}

}  // namespace
