// A headless frame of cargo level 1 with the truck driving, its cargo on the bed and the course
// around it, beside one step of the same Bullet world on its own.
// Goals: a frame at least 500 times faster than the 1/60 s it stands for; a frame's physics
// steps at most twice what Bullet alone takes for them; no heap allocation (ours or Bullet's)
// in a warm driving frame.

#include <benchmark/benchmark.h>

#include <btBulletDynamicsCommon.h>

#include <cstdio>
#include <map>
#include <memory>
#include <sstream>
#include <string>

#include "allocation_counter.h"
#include "content/scene_list.h"
#include "engine/core/runtime.h"
#include "engine/physics/bullet_heap.h"
#include "engine/physics/physics_world.h"
#include "engine/prefs/prefs_store.h"
#include "front/LevelSelection.h"
#include "platform/game_object.h"
#include "platform/scene.h"
#include "platform/time.h"
#include "platform/vehicle.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Bullet allocates through its own hooks, not operator new; the physics world's hooks count
// what they take from the heap.
long long bulletAllocations() { return engine::bullet_heap::heapAllocations(); }

// Cargo level 1 as the player sees it, the truck circling at a walking pace near its start,
// clear of the obstacles, with its cargo aboard; warmed up.
class CargoLevelOne {
public:
    CargoLevelOne() : prefs_(engine::PrefsStore::inMemory(messages_)) {
        engine::installPrefs(prefs_.get());
        registerGameScenes();
        LevelSelection::LevelNo = 1;
        runtime_.loadSceneNow("GamePlay");
        for (int i = 0; i < 300; ++i) frame();
    }
    // One frame of driving round at about 12 km/h on full lock: on the throttle when slower.
    void frame() {
        Driver::hold({VehicleSpeed::speed < 12.0f ? 0.5f : 0.0f, 0.0f, 1.0f});
        runtime_.runFrame(kFrame);
    }
    ~CargoLevelOne() {
        Driver::release();
        LevelSelection::LevelNo = 0;
        engine::installPrefs(nullptr);
    }
    engine::Runtime& runtime() { return runtime_; }
    double speedKmh() const { return VehicleSpeed::speed; }

private:
    std::ostringstream messages_;
    std::unique_ptr<engine::PrefsStore> prefs_;
    engine::Runtime runtime_;
};

void BM_CargoLevelOneFrame(benchmark::State& state) {
    CargoLevelOne level;
    engine::Runtime& runtime = level.runtime();
    const long long before = allocations.load() + bulletAllocations();
    const long long bulletBefore = bulletAllocations();
    const double gameTimeBefore = runtime.gameTime();
    long long frames = 0;
    for (auto _ : state) {
        level.frame();
        ++frames;
    }
    const long long allocated = allocations.load() + bulletAllocations() - before;
    const double steps = (runtime.gameTime() - gameTimeBefore) / Time::fixedDeltaTime;
    state.counters["allocs_per_frame"] = static_cast<double>(allocated) / static_cast<double>(frames);
    state.counters["of_them_bullet"] = static_cast<double>(bulletAllocations() - bulletBefore) / static_cast<double>(frames);
    state.counters["allocations"] = static_cast<double>(allocated);
    state.counters["frames"] = static_cast<double>(frames);
    state.counters["steps_per_frame"] = steps / static_cast<double>(frames);
    state.counters["kmh"] = level.speedKmh();
    state.counters["bodies"] = static_cast<double>(runtime.physics().collisionObjectCount());
    // An allocating frame is reported below as a missed goal, with its time still shown.
    if (runtime.timeScale() != 1.0f) state.SkipWithError("the level ended while it was measured");
}
// 200 s of driving: long enough to measure, short of the minutes after which the circling truck
// wanders into something and the level ends.
BENCHMARK(BM_CargoLevelOneFrame)->Unit(benchmark::kMicrosecond)->Iterations(12000);

void BM_SameBulletWorldOneStep(benchmark::State& state) {
    CargoLevelOne level;
    btDiscreteDynamicsWorld& bullet = level.runtime().physics().bullet();
    for (auto _ : state) bullet.stepSimulation(Time::fixedDeltaTime, 0, Time::fixedDeltaTime);
    state.counters["bodies"] = static_cast<double>(bullet.getNumCollisionObjects());
}
BENCHMARK(BM_SameBulletWorldOneStep)->Unit(benchmark::kMicrosecond)->Iterations(10000);

// Keeps each benchmark's time per iteration for the summary.
class SummaryReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            const std::string& name = run.run_name.function_name;
            microseconds[name] = run.GetAdjustedRealTime();
            for (const auto& [counterName, counter] : run.counters) counters[name + "/" + counterName] = counter;
        }
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> microseconds;
    std::map<std::string, double> counters;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    SummaryReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    const auto frame = reporter.microseconds.find("BM_CargoLevelOneFrame");
    const auto step = reporter.microseconds.find("BM_SameBulletWorldOneStep");
    if (frame == reporter.microseconds.end() || step == reporter.microseconds.end()) return 0;
    const double stepsPerFrame = reporter.counters["BM_CargoLevelOneFrame/steps_per_frame"];
    const double realTimeFactor = kFrame * 1e6 / frame->second;
    const double overBullet = frame->second / (step->second * stepsPerFrame);
    std::printf("\ncargo level 1 frame: %.1f us, %.0fx faster than real time (goal: at least 500x)\n",
                frame->second, realTimeFactor);
    std::printf("its %.2f physics steps alone in Bullet: %.1f us; the whole frame costs %.2fx that (goal: at most 2x)\n",
                stepsPerFrame, step->second * stepsPerFrame, overBullet);
    const double allocationsPerFrame = reporter.counters["BM_CargoLevelOneFrame/allocs_per_frame"];
    std::printf("heap allocations per warm frame, ours and Bullet's: %.4f (%.0f in %.0f frames), %.4f of them Bullet's (goal: none)%s\n",
                allocationsPerFrame, reporter.counters["BM_CargoLevelOneFrame/allocations"],
                reporter.counters["BM_CargoLevelOneFrame/frames"], reporter.counters["BM_CargoLevelOneFrame/of_them_bullet"],
                allocationsPerFrame > 0.0 ? ": MISSED" : "");
    return realTimeFactor >= 500.0 && overBullet <= 2.0 && allocationsPerFrame == 0.0 ? 0 : 1;
}
