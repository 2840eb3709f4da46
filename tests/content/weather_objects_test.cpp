// A level's rain as a player sees it: thin streaks falling near the camera while the weather
// says it rains, and none while it does not.

#include <gtest/gtest.h>

#include "content/weather_objects.h"
#include "fixtures/engine_fixture.h"
#include "platform/game_object.h"
#include "platform/render.h"

namespace {

constexpr int kMostStreaks = 400;  // thin and few: the frame's budget

struct Weather {
    const char* name;
    void (*add)(Scene&);
    std::vector<const char*> rains;
    double dryAt;   // seconds after the start
    double wetAt;
    double dryAgainAt;
};

class RainStreaks : public EngineFixture, public ::testing::WithParamInterface<Weather> {
protected:
    void SetUp() override {
        loadScene("Rainy", [](Scene& s) {
            GameObject& camera = s.createObject("_camera");
            camera.transform().setPosition({0.0f, 3.0f, -6.0f});
            camera.addComponent<Camera>();
            GetParam().add(s);
        });
    }

    std::vector<const ParticleSystem*> rains() {
        std::vector<const ParticleSystem*> systems;
        for (const char* name : GetParam().rains) systems.push_back(scene().find(name)->getComponent<ParticleSystem>());
        return systems;
    }

    int streaks() {
        int count = 0;
        for (const ParticleSystem* rain : rains()) count += rain->particleCount();
        return count;
    }
};

TEST_P(RainStreaks, FallNearTheCameraOnlyWhileItRains) {
    const Weather& weather = GetParam();
    runFor(weather.dryAt);
    EXPECT_EQ(streaks(), 0) << "dry at " << weather.dryAt << " s";

    runFor(weather.wetAt - weather.dryAt);
    const Vec3 camera = scene().find("_camera")->transform().position();
    for (const ParticleSystem* rain : rains()) {
        ASSERT_GT(rain->particleCount(), 0) << rain->gameObject().name() << " at " << weather.wetAt << " s";
        int falling = 0;
        for (const Particle& drop : rain->particles()) {
            EXPECT_LT(glm::distance(drop.position, camera), 30.0f) << "near the camera";
            const float length = glm::length(drop.velocity) * rain->stretch;
            if (drop.velocity.y >= 0.0f) continue;  // landed: a splash
            ++falling;
            EXPECT_GT(length, 10.0f * drop.size) << "a streak, long and thin, not a dot";
            EXPECT_LT(length, 1.5f) << "a streak, not a rope";
        }
        EXPECT_GT(falling, rain->particleCount() / 2) << "most are still falling";
    }
    EXPECT_LE(streaks(), kMostStreaks);

    runFor(weather.dryAgainAt - weather.wetAt);
    EXPECT_EQ(streaks(), 0) << "the rain has stopped at " << weather.dryAgainAt << " s";
}

// The parking levels' rain comes every 20 s; the cargo levels' night shower begins at the end
// of the dusk (about 58 s) and lasts 97.5 s.
INSTANTIATE_TEST_SUITE_P(LevelWeather, RainStreaks,
                         ::testing::Values(Weather{"RepeatingRain", addRepeatingRain, {"rain"}, 15.0, 30.0, 45.0},
                                           Weather{"DayNightCycle", addDayNightCycle, {"Rain", "Rain2"}, 40.0, 80.0, 165.0}),
                         [](const ::testing::TestParamInfo<Weather>& param) { return std::string(param.param.name); });

}  // namespace
