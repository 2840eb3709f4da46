// A level's rain as a player sees it: thin streaks falling near the camera while the weather
// says it rains, and none while it does not; slanted by the wind, and leaning towards a camera
// that drives into them.

#include <gtest/gtest.h>

#include "content/weather_objects.h"
#include "environment/RainWind.h"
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

// The horizontal part of `v` along the level direction `way`, m/s.
float along(Vec3 v, Vec3 way) { return glm::dot(Vec3(v.x, 0.0f, v.z), glm::normalize(Vec3(way.x, 0.0f, way.z))); }

TEST_P(RainStreaks, SlantWithTheWindAndLeanTowardsACameraDrivingIntoThem) {
    const Weather& weather = GetParam();
    runFor(weather.wetAt);
    const RainWind* wind = scene().find("Weather")->getComponent<RainWind>();
    ASSERT_NE(wind, nullptr);
    const Vec3 blowing = wind->windNow();
    ASSERT_GT(glm::length(blowing), 1.0f);
    for (const ParticleSystem* rain : rains()) {
        int falling = 0;
        for (const Particle& drop : rain->particles()) {
            if (drop.velocity.y >= 0.0f) continue;  // landed
            ++falling;
            const float downwind = along(drop.velocity, blowing);
            EXPECT_GT(downwind, 0.3f * glm::length(blowing)) << "drifts with the wind";
            const float slant = glm::degrees(std::atan2(downwind, -drop.velocity.y));
            EXPECT_GT(slant, 2.0f) << "slanted, not straight down";
            EXPECT_LT(slant, 35.0f) << "still falling, not blown flat";
        }
        EXPECT_GT(falling, 0);
        EXPECT_LT(glm::length(rain->viewerVelocity), 0.01f) << "a camera standing still sees the drops' own fall";
    }

    // The camera drives on at 10 m/s for a second: the streaks are drawn as it sees them.
    GameObject& camera = *scene().find("_camera");
    const Vec3 ahead{0.0f, 0.0f, 1.0f};
    for (int frame = 0; frame < 60; ++frame) {
        camera.transform().setPosition(camera.transform().position() + ahead * (10.0f * kFrame));
        frames(1);
    }
    for (const ParticleSystem* rain : rains()) {
        EXPECT_NEAR(rain->viewerVelocity.z, 10.0f, 0.5f) << rain->gameObject().name();
        EXPECT_NEAR(rain->viewerVelocity.x, 0.0f, 0.5f);
        for (const Particle& drop : rain->particles()) {
            if (drop.velocity.y >= 0.0f) continue;
            const Vec3 seen = drop.velocity - rain->viewerVelocity;
            EXPECT_LT(along(seen, ahead), -5.0f) << "comes at the camera: its streak leans towards it";
        }
    }

    // Put 200 m on in a frame (a restart): no streak smears across the view.
    camera.transform().setPosition(camera.transform().position() + Vec3(200.0f, 0.0f, 0.0f));
    frames(1);
    for (const ParticleSystem* rain : rains()) EXPECT_LT(glm::length(rain->viewerVelocity), 12.0f);
}

// The parking levels' rain comes every 20 s; the cargo levels' night shower begins at the end
// of the dusk (about 58 s) and lasts 97.5 s.
INSTANTIATE_TEST_SUITE_P(LevelWeather, RainStreaks,
                         ::testing::Values(Weather{"RepeatingRain", addRepeatingRain, {"rain"}, 15.0, 30.0, 45.0},
                                           Weather{"DayNightCycle", addDayNightCycle, {"Rain", "Rain2"}, 40.0, 80.0, 165.0}),
                         [](const ::testing::TestParamInfo<Weather>& param) { return std::string(param.param.name); });

}  // namespace
