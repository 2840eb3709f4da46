// The tyres' spray and the engine note on a real wheeled body: spray heard only from grounded
// wheels in wet volumes, growing with speed and wheelspin; the engine revving with its wheels,
// and on the game's truck with its engine, the idle and high loops trading places.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "content/sound_library.h"
#include "content/truck_builder.h"
#include "content/truck_sounds.h"
#include "fixtures/physics_fixture.h"
#include "platform/audio.h"
#include "platform/engine_sound.h"
#include "platform/scene.h"
#include "platform/vehicle.h"
#include "platform/wheel_spray_sound.h"

namespace {

// Each row gives the inputs of one sprayLoudness() call and the range its result must fall in,
// both ends included. Equal ends ask for an exact value, as in the rows that must be silent.
struct LoudnessCase {
    const char* name;
    bool grounded, wet;
    float speedKmh, slip;
    float low, high;
};

class SprayLoudnessTest : public ::testing::TestWithParam<LoudnessCase> {};

// The two bounds are checked separately, so a failure shows whether the spray came out too quiet
// or too loud.
TEST_P(SprayLoudnessTest, GrowsWithSpeedAndSlipOnlyOnWetGround) {
    const LoudnessCase& c = GetParam();
    const float loudness = sprayLoudness(c.grounded, c.wet, c.speedKmh, c.slip);
    EXPECT_GE(loudness, c.low);
    EXPECT_LE(loudness, c.high);
}

// The airborne and dry rows carry speed and slip on purpose, so only the missing ground or wet can
// bring the 0. Speed 22.5 alone or slip 3 alone gives about a half, and the sign makes no
// difference. The last row has four times that speed and three times that slip, yet must give
// exactly 1, so loudness is capped. The names become part of the test names, so they must be
// unique and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Table, SprayLoudnessTest,
    ::testing::Values(LoudnessCase{"airborne", false, true, 40.0f, 5.0f, 0.0f, 0.0f},
                      LoudnessCase{"dry", true, false, 40.0f, 5.0f, 0.0f, 0.0f},
                      LoudnessCase{"standing", true, true, 0.0f, 0.0f, 0.0f, 0.0f},
                      LoudnessCase{"rolling", true, true, 22.5f, 0.0f, 0.49f, 0.51f},
                      LoudnessCase{"reversing", true, true, -22.5f, 0.0f, 0.49f, 0.51f},
                      LoudnessCase{"spinning", true, true, 0.0f, 3.0f, 0.49f, 0.51f},
                      LoudnessCase{"sliding", true, true, 0.0f, -3.0f, 0.49f, 0.51f},
                      LoudnessCase{"flat_out", true, true, 90.0f, 9.0f, 1.0f, 1.0f}),
    [](const ::testing::TestParamInfo<LoudnessCase>& param) { return std::string(param.param.name); });

class MudVolumesTest : public EngineFixture {};

TEST_F(MudVolumesTest, AreMudAndDragZonesOrHoldThemAsASurfaceButNotWater) {
    loadScene("Pits", [](Scene&) {});
    // With a parent the object is made as its child, which is how a pit gets its surface below.
    auto tagged = [&](const char* name, const char* tag, GameObject* parent = nullptr) -> GameObject& {
        GameObject& object = scene().createObject(name, parent);
        object.setTag(tag);
        return object;
    };
    EXPECT_TRUE(isMudVolume(tagged("mud", "Mud")));
    EXPECT_TRUE(isMudVolume(tagged("drag", "truckdrag")));
    EXPECT_FALSE(isMudVolume(tagged("water", "Water"))) << "the wheels' own splash sounds in water";
    // The pit and the bog share one tag, so the tag alone cannot decide. The pit is asked before
    // and after it gets its water, while the bog differs from it only in having a child tagged
    // Mud.
    GameObject& pit = tagged("pit", "enemy2");
    EXPECT_FALSE(isMudVolume(pit));
    tagged("pitWater", "Water", &pit);
    EXPECT_FALSE(isMudVolume(pit)) << "a pit whose surface is water";
    GameObject& bog = tagged("bog", "enemy2");
    tagged("bogMud", "Mud", &bog);
    EXPECT_TRUE(isMudVolume(bog)) << "a pit whose surface is mud";
    EXPECT_FALSE(isMudVolume(tagged("goal", "parking")));
}

// A 1.5 t body on four wheels, resting on flat ground; a wet volume off to one side.
class WheelSoundsTest : public PhysicsFixture {
protected:
    // The reported speed and the driver's input are static and outlive a test, so they are cleared
    // here and again in the destructor. The wheels are in place before the sound components are
    // added, and both clips are set before the first step runs.
    WheelSoundsTest() {
        VehicleSpeed::speed = 0.0f;
        Driver::release();
        ground();
        trigger("Bog", {30.0f, 1.0f, 0.0f}, {12.0f, 4.0f, 12.0f}).setTag("truckdrag");
        truck = &box("Truck", {0.0f, 1.2f, 0.0f}, {2.0f, 0.8f, 4.0f}, 1500.0f);
        // Wheels 0 and 1 are the front pair (+z) and 2 and 3 the rear pair, in the order they
        // enter the wheels vector. The object names count from 1 instead.
        const Vec3 corners[] = {{-1.0f, 0.0f, 1.5f}, {1.0f, 0.0f, 1.5f}, {-1.0f, 0.0f, -1.5f}, {1.0f, 0.0f, -1.5f}};
        int index = 0;
        for (Vec3 corner : corners) {
            GameObject& object = scene().createObject("Wheel" + std::to_string(++index), truck);
            object.transform().setLocalPosition(corner);
            auto& wheel = object.addComponent<WheelCollider>();
            wheel.radius = 0.45f;
            wheel.maxSuspensionForce = 40000.0f;
            wheels.push_back(&wheel);
        }
        spray = &truck->addComponent<WheelSpraySound>();
        spray->clip = &sprayClip();
        engine = &truck->addComponent<EngineSound>();
        engine->clip = &engineClip();
        runFor(1.0);  // settle on the suspension
    }
    ~WheelSoundsTest() override {
        VehicleSpeed::speed = 0.0f;
        Driver::release();
    }
    // The fixture puts no AudioSource on the wheels itself, so this finds the one that came with
    // the spray component. The index counts from 0.
    AudioSource& sprayOf(int wheel) { return *wheels[static_cast<std::size_t>(wheel)]->gameObject().getComponent<AudioSource>(); }
    // The body is stopped after the move, so speed gathered at the old place does not carry it
    // away from the new one.
    void moveTo(Vec3 position) {
        truck->transform().setPosition(position);
        truck->getComponent<Rigidbody>()->stop();
    }

    GameObject* truck = nullptr;
    std::vector<WheelCollider*> wheels;
    WheelSpraySound* spray = nullptr;
    EngineSound* engine = nullptr;
};

TEST_F(WheelSoundsTest, EachWheelHasASilentLoopingSprayAtItsPlace) {
    for (int i = 0; i < 4; ++i) {
        ASSERT_TRUE(wheels[static_cast<std::size_t>(i)]->isGrounded()) << "wheel " << i;
        AudioSource& source = sprayOf(i);
        EXPECT_EQ(source.clip, &sprayClip());
        EXPECT_TRUE(source.isPlaying());
        EXPECT_TRUE(source.loop);
        EXPECT_EQ(source.spatialBlend, 1.0f);
        EXPECT_FLOAT_EQ(source.volume, 0.0f) << "dry ground throws no spray";
    }
}

// The speed is only reported, not driven, so the truck stays where it is put and the ground is the
// one thing that changes between the first two checks.
TEST_F(WheelSoundsTest, SprayRisesInTheWetAndFadesOutOfItOrOffTheGround) {
    VehicleSpeed::speed = 30.0f;  // as the truck controller would report it
    runFor(1.0);
    EXPECT_FLOAT_EQ(sprayOf(0).volume, 0.0f) << "fast, but on dry ground";

    moveTo({30.0f, 1.2f, 0.0f});
    runFor(1.0);
    EXPECT_TRUE(spray->inMud());
    // Reported speed 30 is above the 22.5 that gives a half in the loudness table, so each wheel
    // should pass 0.5 once its volume has risen.
    for (int i = 0; i < 4; ++i) EXPECT_GT(sprayOf(i).volume, 0.5f) << "wheel " << i;
    EXPECT_GT(sprayOf(0).pitch, 1.0f) << "brighter at speed";

    // In one second a body falls about 4.9 m, so from 20 m it is still near 15 m, far above the
    // bog, which is 4 m tall and centred at 1 m.
    moveTo({30.0f, 20.0f, 0.0f});  // lifted out of the volume; a second later still falling
    runFor(1.0);
    EXPECT_FALSE(spray->inMud());
    for (int i = 0; i < 4; ++i) EXPECT_LT(sprayOf(i).volume, 0.01f) << "wheel " << i;
}

// The reported speed stays at the 0 set by the constructor, so a rise in pitch has to come from
// the turning wheels.
TEST_F(WheelSoundsTest, TheEngineRevsWithItsDrivenWheels) {
    AudioSource& note = *truck->getComponent<AudioSource>();
    EXPECT_NEAR(note.pitch, 1.0f, 0.01f) << "idling at rest";
    for (WheelCollider* wheel : wheels) wheel->motorTorque = 1500.0f;
    runFor(2.0);
    float fastest = 0.0f;
    for (WheelCollider* wheel : wheels) fastest = std::max(fastest, wheel->rpm());
    ASSERT_GT(fastest, 50.0f) << "the wheels drive";
    EXPECT_GT(note.pitch, 1.2f) << "road speed was never reported; the wheels alone rev the engine";
    // The expected value is worked out from the fastest wheel, and 0.45 must match the radius set
    // in the constructor. At that radius 50 rpm is a rolling speed of 2π × 0.45 × 50 × 60 / 1000,
    // about 8.5 km/h.
    EXPECT_NEAR(engine->rpm(), engineRevolutions(rollingSpeedKmh(fastest, 0.45f), 0.0f, kEngineIdleRpm, 3400.0f),
                250.0f);
}

class TruckSoundsTest : public PhysicsFixture {
protected:
    TruckSoundsTest() {
        ground();
        truck = &buildTruck(scene());
        addTruckSounds(*truck);
        steps(60);
    }
    ~TruckSoundsTest() override { Driver::release(); }
    // The order matters to the test below, which takes the first source as the idle loop and the
    // second as the high one, and checks their clips to be sure.
    std::vector<AudioSource*> loops() const {
        std::vector<AudioSource*> sources;
        truck->getComponents<AudioSource>(sources);
        return sources;
    }

    GameObject* truck = nullptr;
};

TEST_F(TruckSoundsTest, TheNoteFollowsTheTrucksEngineFromTheIdleLoopToTheHighOne) {
    const TruckController& engineOf = *truck->getComponent<TruckController>();
    EngineSound& note = *truck->getComponent<EngineSound>();
    const std::vector<AudioSource*> sources = loops();
    ASSERT_EQ(sources.size(), 2u);
    AudioSource& idle = *sources[0];
    AudioSource& high = *sources[1];
    EXPECT_EQ(idle.clip, &engineClip());
    EXPECT_EQ(high.clip, &engineHighClip());
    frames(1);
    EXPECT_NEAR(note.rpm(), engineOf.tuning.idleRpm, 1.0f) << "idling at rest";
    // A loop plays at pitch 1 when the engine turns at the revolutions its clip was made for, so
    // the pitch at rest is the ratio of the two.
    EXPECT_NEAR(idle.pitch, engineOf.tuning.idleRpm / kEngineIdleRpm, 0.01f);
    EXPECT_FLOAT_EQ(high.volume, 0.0f);

    Driver::hold({.throttle = 1.0f, .brake = 0.0f, .steer = 0.0f});
    float highest = 0.0f;
    double behind = 0.0;
    // Shifting drops the revolutions again, so the loops are looked at when the high one is loudest.
    float loudestHigh = 0.0f, idleThen = 1.0f, highPitchThen = 0.0f;
    // The first 30 of the 360 frames are left out of the lag, so its mean is taken over 330
    // frames. A short, larger gap during a shift can still pass.
    const int settled = 30, total = 60 * 6;
    for (int i = 0; i < total; ++i) {
        frames(1);
        highest = std::max(highest, note.rpm());
        if (i >= settled) behind += std::fabs(note.rpm() - engineOf.engineRpm());
        // The idle volume and the high pitch are taken from the same frame as the peak. If the
        // high loop never sounded, idleThen would keep its 1.0 and fail the check below.
        if (high.volume > loudestHigh) {
            loudestHigh = high.volume;
            idleThen = idle.volume;
            highPitchThen = high.pitch;
        }
    }
    EXPECT_LT(behind / (total - settled), 100.0) << "follows the engine, a little behind";
    ASSERT_GT(highest, kEngineHighRpm) << "the engine revs up under full throttle";
    EXPECT_LE(highest, engineOf.tuning.maxRpm);
    EXPECT_GT(loudestHigh, 0.5f);
    EXPECT_LT(idleThen, 0.2f) << "the idle loop has faded out up there";
    EXPECT_LT(highPitchThen, 1.5f) << "the high loop is never stretched far from where it was made";
}

}  // namespace
