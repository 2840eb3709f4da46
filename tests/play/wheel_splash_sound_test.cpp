// A wheel in water is heard once: its own splash, not also the truck's mud hiss, as the audio
// dump shows every source on each wheel.

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "app/audio_dump.h"
#include "app/truck_placement.h"
#include "effects/TekerFosu.h"
#include "front/LevelSelection.h"
#include "platform/audio.h"
#include "platform/game_object.h"
#include "platform/physics.h"
#include "platform/scene.h"
#include "platform/vehicle.h"
#include "platform/wheel_spray_sound.h"
#include "play/driven_level_fixture.h"
#include "play/level_modes.h"

namespace {

// Puts the truck just short of the nearest ford, drives it in and counts, wheel by wheel, the
// sources the audio dump shows as audible. The helpers pick the ford and sort the dump into one
// list per wheel. The test then holds each wet wheel's list against that wheel's own splash
// source.
class WheelSplashSound : public DrivenLevelTest {
protected:
    void TearDown() override {
        // LevelNo is static and outlives the fixture, so it goes back to 0 for the next test in
        // this process.
        LevelSelection::LevelNo = 0;
        DrivenLevelTest::TearDown();
    }

    // The ford nearest the start, which the route crosses.
    GameObject& firstFord() {
        std::vector<GameObject*> fords;
        scene().findAllWithTag("Water", fords);
        // The search below starts from fords.front(), which needs at least one ford.
        if (fords.empty()) throw std::runtime_error("no water on this course");
        const Vec3 start = truck().transform().position();
        GameObject* nearest = fords.front();
        for (GameObject* ford : fords)
            if (glm::length(ford->transform().position() - start) < glm::length(nearest->transform().position() - start))
                nearest = ford;
        return *nearest;
    }

    // The wheels' sources audible in the dump, by wheel: each entry's name and clip.
    std::vector<std::vector<std::string>> audibleByWheel(const std::vector<WheelCollider*>& wheels) {
        const nlohmann::ordered_json audio = dumpAudio(scene());
        std::vector<std::vector<std::string>> heard(wheels.size());
        for (std::size_t i = 0; i < wheels.size(); ++i) {
            const std::string& name = wheels[i]->gameObject().name();
            for (const auto& [key, entry] : audio.items()) {
                // The "#" keeps names apart: for a wheel named "Wheel", the keys "Wheel" and
                // "Wheel#2" count but "Wheel2" does not.
                const bool ofThisWheel = key == name || key.rfind(name + "#", 0) == 0;
                // A source that plays at a volume of 0.01 or less counts as silent.
                if (ofThisWheel && entry["playing"] == true && entry["volume"].get<double>() > 0.01)
                    heard[i].push_back(key + " " + entry["clip"].dump());
            }
        }
        return heard;
    }
};

TEST_F(WheelSplashSound, AWheelInWaterIsHeardOnceByItsOwnSplash) {
    startLevel(kCargo.scene, kCargo.build, LevelSelection::LevelNo, 1);
    GameObject& ford = firstFord();
    // Just short of the ford, facing along the track into it.
    const Vec3 centre = ford.transform().position();
    const Vec3 along = glm::normalize(route().aheadOf(centre, 9.0f) - centre);
    TruckPose pose = poseOf(truck());
    // The start lies 7 units before the centre and the drive's target 6 beyond it, so the run is
    // about 13 units long. The extra unit of height keeps the truck from starting inside the
    // ground.
    pose.position = centre - along * 7.0f + Vec3(0.0f, 1.0f, 0.0f);
    // The slope is dropped from the heading, so the truck starts level even where the track climbs
    // or falls.
    pose.rotation = glm::quatLookAtLH(glm::normalize(Vec3(along.x, 0.0f, along.z)), Vec3(0.0f, 1.0f, 0.0f));
    placeTruck(scene(), truck(), pose);

    std::vector<WheelCollider*> wheels;
    collectWheels(truck(), wheels);
    ASSERT_EQ(wheels.size(), 4u);
    std::vector<TekerFosu*> splashes;
    for (WheelCollider* wheel : wheels) splashes.push_back(wheel->gameObject().getComponent<TekerFosu>());
    // Checked before the drive, because its stop condition and the last loop use these pointers
    // without a test.
    for (TekerFosu* splash : splashes) ASSERT_NE(splash, nullptr) << "each wheel splashes in water";

    ASSERT_TRUE(driveTo(centre + along * 6.0f, 12.0f, 8.0,
                        [&] { return splashes[0]->inWater() && splashes[2]->inWater(); }))
        << "all four wheels reach the water";
    runFor(0.3);
    const auto heard = audibleByWheel(wheels);
    for (std::size_t i = 0; i < wheels.size(); ++i) {
        // A wheel that is out of the water after the extra 0.3 seconds has no splash to judge.
        if (!splashes[i]->inWater()) continue;
        // An empty list fails as well as a second source, and stopping here spares the volume
        // check below.
        ASSERT_EQ(heard[i].size(), 1u) << wheels[i]->gameObject().name() << ": " << ::testing::PrintToString(heard[i]);
        EXPECT_GT(splashes[i]->source()->volume, 0.3f) << "its own splash is what sounds";
    }
}

}  // namespace
