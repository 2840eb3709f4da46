// A warm level takes nothing from the heap when its rain comes on: the shower's timed sequence
// and its particle pools are ready from the load. Its own program, since it counts every heap
// allocation of the process through a replacement of operator new.

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

#include "allocation_counter.h"
#include "content/scene_list.h"
#include "environment/SkyController.h"
#include "fixtures/engine_fixture.h"
#include "front/LevelSelection.h"
#include "front/LevelSelection2.h"
#include "platform/game_object.h"
#include "platform/render.h"
#include "platform/vehicle.h"

namespace {

struct RainCase {
    std::string name;
    std::string scene;
    std::function<void()> chooseLevel;
    std::string rainObject;
    // Brings the rain on, or lets the level bring it on by itself.
    std::function<void(Scene&)> bringRain;
    int framesToRain;
};

void PrintTo(const RainCase& rainCase, std::ostream* out) { *out << rainCase.name; }

void fallNight(Scene& scene) {
    scene.forEachObject([](GameObject& object) {
        if (auto* sky = object.getComponent<SkyController>()) sky->nightfall();
    });
}

class RainStartAllocationTest : public EngineFixture, public ::testing::WithParamInterface<RainCase> {
protected:
    void TearDown() override {
        Driver::release();
        LevelSelection::LevelNo = 0;
        LevelSelection2::LevelsNo = 0;
    }

    int liveRainParticles(const GameObject& rain) {
        const auto* drops = rain.getComponent<ParticleSystem>();
        return drops ? drops->particleCount() : 0;
    }
};

TEST_P(RainStartAllocationTest, TheRainComesOnWithoutTheHeap) {
    const RainCase& rainCase = GetParam();
    registerGameScenes();
    rainCase.chooseLevel();
    runtime.loadSceneNow(rainCase.scene);
    Driver::hold({});
    frames(120);  // warm: the truck settled on its wheels, its contacts made
    GameObject* rain = scene().find(rainCase.rainObject);
    ASSERT_NE(rain, nullptr);
    ASSERT_FALSE(rain->activeInHierarchy()) << "the rain is on before the test brings it";

    const long long before = allocations.load();
    rainCase.bringRain(scene());
    frames(rainCase.framesToRain + 60);
    const long long allocated = allocations.load() - before;

    ASSERT_TRUE(rain->activeInHierarchy()) << "the rain never came on";
    EXPECT_GT(liveRainParticles(*rain), 0);
    EXPECT_EQ(allocated, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Levels, RainStartAllocationTest,
    ::testing::Values(
        // Nightfall in cargo level 1: the sky's sequence for the night shower starts.
        RainCase{"CargoNightShower", "GamePlay", [] { LevelSelection::LevelNo = 1; }, "Rain", fallNight, 1},
        // Parking level 1: its rain's sequence, started at load, switches the rain on after a spell.
        RainCase{"ParkingFirstSpell", "GamePlay2", [] { LevelSelection2::LevelsNo = 1; }, "rain", [](Scene&) {},
                 static_cast<int>(20.0f * 60.0f)}),
    [](const ::testing::TestParamInfo<RainCase>& param) { return param.param.name; });

}  // namespace
