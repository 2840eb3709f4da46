// One frame of a busy scene: 1,000 objects whose 1,000 transforms all change every frame, 200
// of them running timed sequences, and 100 trigger pairs (200 still colliders, as trigger zones
// and what stands in them are) whose events are buffered during the physics step and dispatched
// after it. Frames are one fixed step long, so every frame runs exactly one step.
// Goal: at most 50 us a frame on one core, and no heap allocation per frame once warm.

#include <benchmark/benchmark.h>

#include <string>

#include "allocation_counter.h"
#include "engine/core/contact_events.h"
#include "engine/core/runtime.h"
#include "platform/behaviour.h"
#include "platform/game_object.h"
#include "platform/physics.h"
#include "platform/scene.h"
#include "platform/time.h"

namespace {

constexpr int kObjects = 1000;
constexpr int kTickers = 200;
constexpr int kEventPairs = 100;

struct Drifter : Behaviour {
    float travelled = 0.0f;
    void update() override {
        transform().setLocalPosition(transform().localPosition() + Vec3(0.01f * Time::deltaTime(), 0.0f, 0.0f));
        travelled = transform().position().x;  // the world pose, recomputed from the change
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

struct StayCounter : Behaviour {
    int stays = 0;
    void onTriggerStay(Collider&) override { ++stays; }
};

// Movers are "Object0".."Object999"; "Zone<i>" is a trigger and "Visitor<i>" stands in it.
void busyScene(Scene& scene) {
    for (int i = 0; i < kObjects; ++i) {
        GameObject& object = scene.createObject("Object" + std::to_string(i));
        object.addComponent<Drifter>();
        if (i < kTickers) object.addComponent<Ticker>();
    }
    for (int i = 0; i < kEventPairs; ++i) {
        const Vec3 at{static_cast<float>(i) * 10.0f, 0.0f, 50.0f};
        GameObject& zone = scene.createObject("Zone" + std::to_string(i));
        zone.transform().setLocalPosition(at);
        zone.addComponent<Collider>().isTrigger = true;
        zone.addComponent<StayCounter>();
        GameObject& visitor = scene.createObject("Visitor" + std::to_string(i));
        visitor.transform().setLocalPosition(at);
        visitor.addComponent<Collider>();
        visitor.addComponent<StayCounter>();
    }
}

Collider& colliderOf(Scene& scene, const std::string& name) { return *scene.find(name)->getComponent<Collider>(); }

void BM_FrameOfBusyScene(benchmark::State& state) {
    engine::Runtime runtime;
    runtime.registerScene("Busy", 0, busyScene);
    runtime.loadSceneNow("Busy");

    // The physics world's step stands in for Bullet reporting 100 overlapping pairs.
    std::vector<Collider*> zones, visitors;
    for (int i = 0; i < kEventPairs; ++i) {
        zones.push_back(&colliderOf(runtime.scene(), "Zone" + std::to_string(i)));
        visitors.push_back(&colliderOf(runtime.scene(), "Visitor" + std::to_string(i)));
    }
    engine::ContactEvents& events = runtime.contactEvents();
    runtime.stepper().setWorldStep([&](float) {
        for (int i = 0; i < kEventPairs; ++i) events.pushTrigger(engine::ContactKind::TriggerStay, *zones[i], *visitors[i]);
    });

    for (int i = 0; i < 120; ++i) runtime.runFrame(Time::fixedDeltaTime);  // warm: starts, first waits, queues grown

    const long long before = allocations.load();
    const std::uint64_t stepsBefore = runtime.stepper().stepsRun();
    long long frames = 0;
    for (auto _ : state) {
        runtime.runFrame(Time::fixedDeltaTime);
        ++frames;
    }
    const long long allocated = allocations.load() - before;
    const auto stepsRun = static_cast<double>(runtime.stepper().stepsRun() - stepsBefore);
    state.counters["allocs_per_frame"] = static_cast<double>(allocated) / static_cast<double>(frames);
    state.counters["steps_per_frame"] = stepsRun / static_cast<double>(frames);
    state.counters["routines"] = static_cast<double>(runtime.scene().runningRoutineCount());
    state.counters["events_per_frame"] = stepsRun * kEventPairs / static_cast<double>(frames);
    if (allocated != 0) state.SkipWithError("the frame loop allocated on the heap");
    runtime.stepper().setWorldStep(nullptr);
}
BENCHMARK(BM_FrameOfBusyScene)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
