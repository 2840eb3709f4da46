// The wet effects' share of a frame, at their busiest: four wheels turning in mud, each holding
// its 20 clods, the mud thrown behind all of them, each wheel spraying as in water, and the
// night shower's rain falling round the camera. The scene holds only the effects, the wheels
// they read and the ground the particles land on, so a frame here is their share of a level's.
// Goals: at most 20 us a frame on one core; no heap allocation once warm.
//
// Each repetition builds the scene afresh and runs it until every wheel holds its 20 clods
// (0.2 s apart), then times frames before the first clod has turned long enough (5 s) to give
// way to its stone: the window in which all 80 are on the wheels.

#include <benchmark/benchmark.h>

#include <memory>
#include <sstream>
#include <vector>

#include "allocation_counter.h"
#include "content/wheel_effects.h"
#include "content/weather_objects.h"
#include "effects/KucukTaslar.h"
#include "effects/TekerFosu.h"
#include "effects/TekerScripti.h"
#include "effects/wheelmud.h"
#include "engine/core/runtime.h"
#include "engine/physics/wheel_reading.h"
#include "engine/prefs/prefs_store.h"
#include "platform/game_object.h"
#include "platform/physics.h"
#include "platform/render.h"
#include "platform/scene.h"
#include "platform/vehicle.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr float kWheelRpm = 200.0f;     // about 20 km/h on the truck's tyres, spinning in mud
constexpr int kFramesToFullWheels = 250;  // 20 clods 0.2 s apart, and a little over
constexpr int kTimedFrames = 40;          // then well inside the first clod's 5 s

struct WetTruck {
    GameObject* truck = nullptr;
    std::vector<WheelCollider*> wheels;
    Collider* mudGround = nullptr;
};

// Four wheels with their visual models, as the truck builder lays them out, on no rigid body: the
// wheels report what the bench tells them and nothing drives.
GameObject& bareTruck(Scene& scene, std::vector<WheelCollider*>& wheels) {
    GameObject& truck = scene.createObject("Truck");
    truck.setTag("Player");
    truck.transform().setPosition({0.0f, 0.73f, 0.0f});
    const char* names[] = {"WheelFL", "WheelFR", "WheelRL", "WheelRR"};
    const Vec3 mounts[] = {{-1.0f, 0.0f, 1.8f}, {1.0f, 0.0f, 1.8f}, {-1.0f, 0.0f, -1.6f}, {1.0f, 0.0f, -1.6f}};
    for (int i = 0; i < 4; ++i) {
        GameObject& wheelObject = scene.createObject(names[i], &truck);
        wheelObject.transform().setLocalPosition(mounts[i]);
        wheelObject.setTag("Wheel");
        auto& collider = wheelObject.addComponent<WheelCollider>();
        GameObject& model = scene.createObject(std::string(names[i]) + "Model", &wheelObject);
        scene.createObject(std::string(names[i]) + "Tyre", &model).addComponent<MeshRenderer>();
        auto& visual = wheelObject.addComponent<VehicleWheel>();
        visual.wheelCollider = &collider;
        visual.WheelModel = &model;
        wheels.push_back(&collider);
    }
    return truck;
}

WetTruck* building = nullptr;

void buildWetNight(Scene& scene) {
    GameObject& ground = scene.createObject("Mud");
    ground.transform().setPosition({0.0f, -0.5f, 0.0f});
    auto& mud = ground.addComponent<Collider>();
    mud.size = {400.0f, 1.0f, 400.0f};
    mud.surface = SurfaceKind::Mud;
    building->mudGround = &mud;

    GameObject& camera = scene.createObject("_camera");
    camera.transform().setPosition({0.0f, 3.5f, -9.0f});
    camera.addComponent<Camera>();
    addDayNightCycle(scene);

    building->truck = &bareTruck(scene, building->wheels);
    addWheelEffects(*building->truck);
}

// The clods on the truck's wheels that have not yet given way to their stones.
int clodsOnTheWheels(const GameObject& object) {
    int clods = object.getComponent<KucukTaslar>() && !object.pendingDestroy() ? 1 : 0;
    for (const GameObject* child : object.children()) clods += clodsOnTheWheels(*child);
    return clods;
}

void BM_WetEffectsFrame(benchmark::State& state) {
    std::ostringstream messages;
    const std::unique_ptr<engine::PrefsStore> prefs = engine::PrefsStore::inMemory(messages);
    engine::installPrefs(prefs.get());
    {
        WetTruck wet;
        building = &wet;
        engine::Runtime runtime;
        runtime.seed(1);
        runtime.registerScene("WetNight", 0, buildWetNight);
        runtime.loadSceneNow("WetNight");
        building = nullptr;
        Scene& scene = runtime.scene();

        // In mud and in water at once, mud thrown behind every wheel, the night shower on.
        GameObject& water = scene.createObject("Ford");
        water.setTag("Water");
        water.transform().setPosition({200.0f, 0.0f, 0.0f});  // out of the particles' way
        Collider& ford = water.addComponent<Collider>();
        ford.isTrigger = true;
        for (WheelCollider* wheel : wet.wheels) {
            engine::WheelReading::set(*wheel, kWheelRpm, true, wet.mudGround);
            wheel->gameObject().getComponent<TekerFosu>()->onTriggerEnter(ford);
        }
        VehicleSpeed::speed = 20.0f;  // km/h: fast enough that wheelmud keeps its mud going
        for (GameObject* effect : wet.truck->getComponent<wheelmud>()->MudEffect) effect->setActive(true);
        for (const char* rain : {"Rain", "Rain2"}) scene.find(rain)->setActive(true);

        for (int i = 0; i < kFramesToFullWheels; ++i) runtime.runFrame(kFrame);
        const int clodsBefore = clodsOnTheWheels(*wet.truck);
        const long long before = allocations.load();
        for (auto _ : state) runtime.runFrame(kFrame);
        const long long allocated = allocations.load() - before;
        const int clodsAfter = clodsOnTheWheels(*wet.truck);

        state.counters["clods"] = clodsAfter;
        state.counters["particles"] = runtime.particles().liveParticles();
        state.counters["allocs_per_frame"] = static_cast<double>(allocated) / static_cast<double>(state.iterations());
        const int most = 4 * TekerScripti::kMostClods;
        if (clodsBefore != most || clodsAfter != most) state.SkipWithError("the wheels did not hold all their clods");
        else if (allocated != 0) state.SkipWithError("a warm frame allocated on the heap");
        VehicleSpeed::speed = 0.0f;
    }
    engine::installPrefs(nullptr);
}
BENCHMARK(BM_WetEffectsFrame)->Unit(benchmark::kMicrosecond)->Iterations(kTimedFrames)->Repetitions(15)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
