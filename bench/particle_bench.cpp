// The engine's share of the wet effects: four wheels spraying and rain falling round the camera,
// every particle landing on the ground. Goals: a frame's particle step well inside the effects'
// 20 us on one core; no heap allocation once warm.

#include <benchmark/benchmark.h>

#include <memory>
#include <sstream>

#include "allocation_counter.h"
#include "engine/core/runtime.h"
#include "engine/prefs/prefs_store.h"
#include "platform/game_object.h"
#include "platform/physics.h"
#include "platform/render.h"
#include "platform/scene.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

void buildWetGround(Scene& scene) {
    GameObject& ground = scene.createObject("Ground");
    ground.transform().setPosition({0.0f, -0.5f, 0.0f});
    ground.addComponent<Collider>().size = {400.0f, 1.0f, 400.0f};
    const Vec3 wheels[] = {{-1.0f, 0.5f, 1.8f}, {1.0f, 0.5f, 1.8f}, {-1.0f, 0.5f, -1.6f}, {1.0f, 0.5f, -1.6f}};
    for (const Vec3& at : wheels) {
        GameObject& spray = scene.createObject("spray");
        spray.transform().setPosition(at);
        spray.transform().setEulerAngles({-60.0f, 180.0f, 0.0f});  // up and back
        auto& system = spray.addComponent<ParticleSystem>();
        system.emissionRate = 90.0f;
        system.startSpeed = 5.0f;
        system.startSize = 1.0f;
        system.lifetime = 1.0f;
        system.collidesWithGround = true;
    }
    GameObject& rain = scene.createObject("rain");
    rain.transform().setPosition({0.0f, 12.0f, 0.0f});
    rain.transform().setEulerAngles({90.0f, 0.0f, 0.0f});  // forward points down
    auto& drops = rain.addComponent<ParticleSystem>();
    drops.maxParticles = 1200;
    drops.emissionRate = 1000.0f;
    drops.startSpeed = 8.0f;
    drops.spread = 0.02f;
    drops.startSize = 0.05f;
    drops.lifetime = 1.2f;
    drops.emitBox = {40.0f, 0.0f, 40.0f};
    drops.collidesWithGround = true;
}

void BM_SprayAndRainParticleStep(benchmark::State& state) {
    std::ostringstream messages;
    const std::unique_ptr<engine::PrefsStore> prefs = engine::PrefsStore::inMemory(messages);
    engine::installPrefs(prefs.get());
    {
        engine::Runtime runtime;
        runtime.seed(1);
        runtime.registerScene("Wet", 0, buildWetGround);
        runtime.loadSceneNow("Wet");
        for (int i = 0; i < 180; ++i) runtime.runFrame(kFrame);  // pools full, every system in its rhythm
        const long long before = allocations.load();
        for (auto _ : state) runtime.particles().step(kFrame);
        const long long allocated = allocations.load() - before;
        state.counters["particles"] = runtime.particles().liveParticles();
        state.counters["allocs_per_frame"] =
            static_cast<double>(allocated) / static_cast<double>(state.iterations());
        if (allocated != 0) state.SkipWithError("a warm particle step allocated on the heap");
    }
    engine::installPrefs(nullptr);
}
BENCHMARK(BM_SprayAndRainParticleStep)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
