// TekerFosu: a wheel's spray and splash sound in "Water" volumes, by its rotation speed.

#include <gtest/gtest.h>

#include "effects/TekerFosu.h"
#include "engine/physics/wheel_reading.h"
#include "fixtures/engine_fixture.h"
#include "platform/audio.h"
#include "platform/game_object.h"
#include "platform/physics.h"
#include "platform/render.h"

namespace {

// Places a wheel with a child emitter in a scene with "Water" and "Mud" trigger volumes, then
// checks what TekerFosu writes to the emitter and its sound source. The tests call the trigger
// handlers directly instead of moving the wheel. Each spin() plants a rotation speed in the
// wheel's reading and runs one frame, so the effect's values are to be read after it.
void sprayScene(Scene& s) {
    GameObject& wheel = s.createObject("Wheel");
    wheel.addComponent<WheelCollider>();
    s.createObject("Spray", &wheel).addComponent<ParticleSystem>();
    wheel.addComponent<TekerFosu>();
    for (const char* tag : {"Water", "Mud"}) {
        GameObject& volume = s.createObject(tag);
        volume.setTag(tag);
        volume.addComponent<Collider>().isTrigger = true;
    }
}

class WheelSprayTest : public EngineFixture {
protected:
    void SetUp() override {
        loadScene("Ford", sprayScene);
        frames(1);
    }
    TekerFosu& fosu() { return *scene().find("Wheel")->getComponent<TekerFosu>(); }
    Collider& volume(const char* tag) { return *scene().find(tag)->getComponent<Collider>(); }
    void spin(float rpm) {
        engine::WheelReading::set(*scene().find("Wheel")->getComponent<WheelCollider>(), rpm, true);
        frames(1);
    }
};

TEST_F(WheelSprayTest, ItsSourceIsA3DLoopAndItsEmitterTheFirstChilds) {
    ASSERT_NE(fosu().source(), nullptr);
    EXPECT_EQ(fosu().source()->spatialBlend, 1.0f);
    EXPECT_EQ(fosu().source()->minDistance, 2.0f);
    EXPECT_EQ(fosu().source()->maxDistance, 15.0f);
    EXPECT_TRUE(fosu().source()->loop);
    EXPECT_EQ(fosu().myPart, scene().find("Spray")->getComponent<ParticleSystem>());
}

TEST_F(WheelSprayTest, SprayAndVolumeFollowTheTurningInWaterAndStopOutOfIt) {
    struct Case {
        float rpm;
        float speed, size, volume;
    };
    fosu().onTriggerEnter(volume("Water"));
    // Neither speed range is expected to write 0.7, so an untouched pitch can be told from one set
    // to 1.
    fosu().source()->pitch = 0.7f;
    // Below 80 the speed is rpm / 80 * 5 and the size rpm / 40: 20 gives 1.25 and 0.5. At 79, just
    // under the switch, the size is still 1.975.
    for (const Case c : {Case{40.0f, 2.5f, 1.0f, 1.0f}, Case{79.0f, 79.0f / 80.0f * 5.0f, 79.0f / 40.0f, 1.0f},
                         Case{20.0f, 1.25f, 0.5f, 0.5f}}) {
        SCOPED_TRACE(c.rpm);
        spin(c.rpm);
        EXPECT_FLOAT_EQ(fosu().myPart->startSpeed, c.speed);
        EXPECT_FLOAT_EQ(fosu().myPart->startSize, c.size);
        // Capped before comparing, so a source left at 79 / 40 counts as full volume.
        EXPECT_FLOAT_EQ(std::min(fosu().source()->volume, 1.0f), c.volume);
        EXPECT_FLOAT_EQ(fosu().source()->pitch, 0.7f) << "below 80 the pitch is left";
    }
    // 80 itself belongs to the upper range, and -120 shows that the direction of turning does not
    // matter.
    for (float rpm : {80.0f, -120.0f}) {
        SCOPED_TRACE(rpm);
        spin(rpm);
        EXPECT_FLOAT_EQ(fosu().myPart->startSpeed, 5.0f);
        EXPECT_FLOAT_EQ(fosu().myPart->startSize, 1.0f) << "from 80 on the size drops to 1";
        EXPECT_FLOAT_EQ(fosu().source()->volume, 1.0f);
        EXPECT_FLOAT_EQ(fosu().source()->pitch, 1.0f);
    }

    fosu().onTriggerExit(volume("Mud"));
    EXPECT_TRUE(fosu().inWater()) << "other tags change nothing";
    fosu().onTriggerExit(volume("Water"));
    // In water 200 would give full spray, so the zeros come from leaving the volume, not from a
    // slow wheel.
    spin(200.0f);
    EXPECT_EQ(fosu().myPart->startSpeed, 0.0f);
    EXPECT_EQ(fosu().myPart->startSize, 0.0f);
    EXPECT_EQ(fosu().source()->volume, 0.0f);
}

}  // namespace
