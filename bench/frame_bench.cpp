// One frame of a busy scene: 1,000 objects, 1,000 behaviours, 200 running timed sequences.
// Goal: at most 50 us a frame on one core, and no heap allocation per frame once warm.

#include <benchmark/benchmark.h>

#include "allocation_counter.h"
#include "engine/core/runtime.h"
#include "platform/behaviour.h"
#include "platform/game_object.h"
#include "platform/scene.h"
#include "platform/time.h"

namespace {

struct Drifter : Behaviour {
    float phase = 0.0f;
    void update() override {
        phase += Time::deltaTime();
        transform().setLocalPosition(transform().localPosition() + Vec3(0.01f * Time::deltaTime(), 0.0f, 0.0f));
    }
};

struct Ticker : Behaviour {
    int ticks = 0;
    Routine Tick() {
        for (;;) {
            co_await wait(0.05f);
            ++ticks;
        }
    }
    void start() override { startRoutine(Tick()); }
};

void busyScene(Scene& scene) {
    for (int i = 0; i < 1000; ++i) {
        GameObject& object = scene.createObject("Object" + std::to_string(i));
        if (i < 200) {
            object.addComponent<Ticker>();
        } else {
            object.addComponent<Drifter>();
        }
    }
}

void BM_FrameOfBusyScene(benchmark::State& state) {
    engine::Runtime runtime;
    runtime.registerScene("Busy", 0, busyScene);
    runtime.loadSceneNow("Busy");
    for (int i = 0; i < 120; ++i) runtime.runFrame(1.0f / 60.0f);  // warm: starts, first waits

    const long long before = allocations.load();
    long long frames = 0;
    for (auto _ : state) {
        runtime.runFrame(1.0f / 60.0f);
        ++frames;
    }
    const long long allocated = allocations.load() - before;
    state.counters["allocs_per_frame"] = static_cast<double>(allocated) / static_cast<double>(frames);
    state.counters["routines"] = static_cast<double>(runtime.scene().runningRoutineCount());
    if (allocated != 0) state.SkipWithError("the frame loop allocated on the heap");
}
BENCHMARK(BM_FrameOfBusyScene)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
