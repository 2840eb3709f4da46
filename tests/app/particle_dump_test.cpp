// The dump's "particles": each named system's emitter and its live particles, headless.

#include <gtest/gtest.h>

#include "app/particle_dump.h"
#include "fixtures/engine_fixture.h"
#include "platform/game_object.h"
#include "platform/render.h"

namespace {

class ParticleDump : public EngineFixture {};

// One system is filled by hand and the other starts by itself, so the dump must show both an exact
// count and a playing flag that differs between them.
TEST_F(ParticleDump, ShowsEachSystemsEmitterCountPositionsAndColours) {
    loadScene("Spray", [](Scene& scene) {
        GameObject& spray = scene.createObject("spray7");
        spray.transform().setPosition({1.0f, 2.0f, 3.0f});
        auto& system = spray.addComponent<ParticleSystem>();
        system.startSpeed = 2.5f;
        system.startSize = 1.0f;
        system.color = {0.5f, 0.25f, 0.125f, 1.0f};
        // Without this the system would also emit on its own and the count could not be held to
        // exactly 100.
        system.playOnAwake = false;
        scene.createObject("rain").addComponent<ParticleSystem>().maxParticles = 200;
    });
    ParticleSystem& spray = *scene().find("spray7")->getComponent<ParticleSystem>();
    spray.emit(100);
    frames(3);
    const nlohmann::ordered_json dump = dumpParticles(scene());
    // The entry is found by the object's name, the same one given to createObject.
    const auto& entry = dump["spray7"];
    EXPECT_EQ(entry["playing"], false);
    // The count covers every live particle, while the two lists below stop at
    // kMostParticlesDumped.
    EXPECT_EQ(entry["count"], 100);
    EXPECT_EQ(entry["startSpeed"], 2.5);
    EXPECT_EQ(entry["startSize"], 1.0);
    // These channels are exact binary fractions, so comparing floats with doubles needs no
    // tolerance.
    EXPECT_EQ(entry["color"], nlohmann::ordered_json::array({0.5, 0.25, 0.125, 1.0}));
    ASSERT_EQ(entry["positions"].size(), static_cast<std::size_t>(kMostParticlesDumped)) << "at most this many listed";
    ASSERT_EQ(entry["colors"].size(), static_cast<std::size_t>(kMostParticlesDumped));
    const auto& first = entry["positions"][0];
    EXPECT_NEAR(first[0].get<double>(), 1.0, 0.3) << "near the emitter after three frames";
    EXPECT_NEAR(first[1].get<double>(), 2.0, 0.3);
    EXPECT_LT(entry["colors"][0][3].get<double>(), 1.0) << "fading";
    EXPECT_EQ(dump["rain"]["playing"], true) << "plays on awake";
    EXPECT_GT(dump["rain"]["count"].get<int>(), 0);
}

}  // namespace
