// Particle systems simulated by the engine, headless: emission, bursts, bounded pools, game time,
// gravity, fading, landing on the ground and repeatable runs from the engine's one generator.

#include <gtest/gtest.h>

#include <vector>

#include "fixtures/physics_fixture.h"
#include "platform/game_object.h"
#include "platform/render.h"
#include "platform/scene.h"
#include "platform/time.h"

namespace {

// Each test adds an emitter to the fixture's scene, sets its public fields, steps the engine with
// frames() and then reads the live particles or their count. Particles come either from emit(n),
// which adds them at once, or from play(), which lets the emission rate work as frames pass. The
// numbers rest on sixty frames making one second of game time. Tests that compare a later state
// with an earlier one copy the value first, because the pool changes with each step.
class ParticleSystemTest : public PhysicsFixture {
protected:
    ParticleSystem& emitter(Vec3 at = {0.0f, 5.0f, 0.0f}) {
        GameObject& object = scene().createObject("Spray");
        object.transform().setPosition(at);
        object.transform().setEulerAngles({-90.0f, 0.0f, 0.0f});  // forward points up
        auto& system = object.addComponent<ParticleSystem>();  // joins the live scene playing, as on awake
        // Stopped before a frame can run, so that a count holds just the particles a test asked
        // for.
        system.stop();
        return system;
    }
    // Copies the positions out, so they stay valid after the system is destroyed, as the seeded
    // run needs.
    std::vector<Vec3> positions(const ParticleSystem& system) {
        std::vector<Vec3> out;
        for (const Particle& p : system.particles()) out.push_back(p.position);
        return out;
    }
};

TEST_F(ParticleSystemTest, APlayingSystemEmitsAtItsRateInGameTime) {
    ParticleSystem& system = emitter();
    system.emissionRate = 60.0f;
    system.lifetime = 10.0f;
    frames(30);
    EXPECT_EQ(system.particleCount(), 0) << "not playing";
    system.play();
    frames(60);
    // Sixty a second for 60 frames is 60 particles, and the 10 s lifetime lets none die before the
    // test ends.
    EXPECT_NEAR(system.particleCount(), 60, 2);
    Time::setTimeScale(0.01f);
    // These 60 frames are 0.01 s of game time, worth 0.6 of a particle.
    frames(60);
    EXPECT_NEAR(system.particleCount(), 60, 2) << "paused game time barely emits";
    // Full speed must return before the last check: ten frames would then add 10 particles if
    // emission went on, but only 0.1 at the slow scale, which the tolerance would hide.
    Time::setTimeScale(1.0f);
    system.stop();
    frames(10);
    EXPECT_NEAR(system.particleCount(), 60, 2) << "stopping ends emission; live particles stay";
}

TEST_F(ParticleSystemTest, ABurstIsBoundedByThePool) {
    ParticleSystem& system = emitter();
    system.maxParticles = 32;
    system.emit(10);
    EXPECT_EQ(system.particleCount(), 10);
    // Ten are alive, so only 22 of these 100 find room.
    system.emit(100);
    EXPECT_EQ(system.particleCount(), 32) << "the pool never grows";
    system.play();
    frames(5);
    EXPECT_LE(system.particleCount(), 32);
    system.clear();
    EXPECT_EQ(system.particleCount(), 0);
}

TEST_F(ParticleSystemTest, ParticlesFlyAlongForwardFallFadeAndDie) {
    ParticleSystem& system = emitter();
    system.startSpeed = 5.0f;
    system.spread = 0.0f;
    system.lifetime = 1.0f;
    system.startSize = 0.5f;
    system.color = {0.4f, 0.3f, 0.2f, 0.8f};
    system.emit(1);
    // Six frames are 0.1 s: 5 m/s lifts the particle 0.5 m and gravity takes back about 0.05, so
    // it nears 5.45.
    frames(6);
    ASSERT_EQ(system.particleCount(), 1);
    const Particle& early = system.particles()[0];
    EXPECT_GT(early.position.y, 5.3f) << "thrown up along the emitter's forward";
    EXPECT_NEAR(early.position.x, 0.0f, 1e-3f);
    EXPECT_LT(early.color.a, 0.8f) << "fading";
    EXPECT_FLOAT_EQ(early.color.r, 0.4f);
    EXPECT_GT(early.size, 0.5f) << "growing";
    // Kept by value, since `early` refers into the pool that the next frames update.
    const float speedThen = early.velocity.y;
    frames(6);
    // Another 0.1 s at 9.81 m/s^2 takes off about 0.98 m/s, just over the 0.9 asked.
    EXPECT_LT(system.particles()[0].velocity.y, speedThen - 0.9f) << "gravity pulls at 9.81 m/s^2";
    frames(60);
    EXPECT_EQ(system.particleCount(), 0) << "gone after its lifetime";
}

TEST_F(ParticleSystemTest, ParticlesThatCollideLandOnTheGroundAndStay) {
    ground({0.0f, 1.0f, 0.0f});
    ParticleSystem& system = emitter({0.0f, 4.0f, 0.0f});
    system.startSpeed = 0.0f;
    system.lifetime = 5.0f;
    system.collidesWithGround = true;
    system.emit(4);
    ParticleSystem& falling = emitter({3.0f, 4.0f, 0.0f});
    falling.startSpeed = 0.0f;
    falling.lifetime = 5.0f;
    falling.emit(4);
    // Two seconds of free fall is nearly 20 m, far below -5 from a start at 4, while the 5 s
    // lifetime keeps both groups alive.
    frames(120);
    ASSERT_EQ(system.particleCount(), 4);
    for (const Particle& p : system.particles()) {
        EXPECT_NEAR(p.position.y, 1.0f, 0.05f) << "rests on the ground's top";
        EXPECT_EQ(p.velocity, Vec3(0.0f));
    }
    for (const Particle& p : falling.particles()) EXPECT_LT(p.position.y, -5.0f) << "no collision: falls through";
}

TEST_F(ParticleSystemTest, ASeededRunRepeatsItsParticles) {
    auto run = [&](std::uint32_t seed) {
        // Seeded before the emitter exists, so each run draws from the same start of the
        // generator.
        runtime.seed(seed);
        ParticleSystem& system = emitter();
        system.spread = 1.0f;
        system.play();
        frames(20);
        std::vector<Vec3> out = positions(system);
        // Removed, with a frame to follow, so this emitter does not take numbers from the
        // generator during the next run.
        scene().destroy(system.gameObject());
        frames(1);
        return out;
    };
    const std::vector<Vec3> first = run(7);
    EXPECT_FALSE(first.empty());
    EXPECT_EQ(first, run(7));
    EXPECT_NE(first, run(8));
}

TEST_F(ParticleSystemTest, AnInactiveSystemLosesItsParticlesAndAOneShotStopsByItself) {
    ParticleSystem& system = emitter();
    system.looping = false;
    system.duration = 0.5f;
    system.lifetime = 5.0f;
    system.play();
    frames(60);
    EXPECT_FALSE(system.isPlaying()) << "a one-shot stops after its duration";
    const int count = system.particleCount();
    // The emission rate is left at its default; 15 in half a second means about 30 a second.
    EXPECT_NEAR(count, 15, 2);
    frames(10);
    EXPECT_EQ(system.particleCount(), count);
    system.gameObject().setActive(false);
    // No frame runs in between: deactivating must empty the pool at once.
    EXPECT_EQ(system.particleCount(), 0);
    EXPECT_EQ(runtime.particles().systems().size(), 0u);
}

}  // namespace
