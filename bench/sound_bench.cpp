// The game's sound: what the mixer costs the main thread each frame, and what synthesis spends
// off it. Goals: following a busy level's sources (music, engine, spray on every wheel, and more)
// costs well under 50 us a frame, and a warm frame allocates nothing.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>

#include "allocation_counter.h"
#include "app/game_sound.h"
#include "content/sound_library.h"
#include "engine/audio/null_sound_device.h"
#include "engine/audio/openal_sound_device.h"
#include "engine/audio/sound_system.h"
#include "engine/core/runtime.h"
#include "platform/audio.h"
#include "platform/behaviour.h"
#include "platform/game_object.h"
#include "platform/scene.h"
#include "platform/time.h"

namespace {

using Clock = std::chrono::steady_clock;

// Moves its object in a circle and changes its source's volume and pitch every frame, as the
// truck's sounds do.
struct Wanderer : Behaviour {
    AudioSource* source = nullptr;
    float phase = 0.0f;
    void update() override {
        phase += Time::deltaTime();
        transform().setPosition({10.0f * std::cos(phase), 0.5f, 10.0f * std::sin(phase)});
        source->volume = 0.5f + 0.4f * std::sin(3.0f * phase);
        source->pitch = 1.0f + 0.5f * std::sin(phase);
    }
};

// A level's worth of sound: music, an engine and `spatial - 1` more moving 3D loops, a listener.
void soundScene(Scene& scene, int spatial) {
    auto& music = scene.createObject("music").addComponent<AudioSource>();
    music.clip = &menuMusicClip();
    music.loop = true;
    scene.createObject("_camera").addComponent<AudioListener>();
    for (int i = 0; i < spatial; ++i) {
        GameObject& object = scene.createObject("Sound" + std::to_string(i));
        auto& source = object.addComponent<AudioSource>();
        source.clip = i == 0 ? &engineClip() : &sprayClip();
        source.loop = true;
        source.spatialBlend = 1.0f;
        auto& wanderer = object.addComponent<Wanderer>();
        wanderer.source = &source;
        wanderer.phase = static_cast<float>(i);
    }
}

template <int Spatial>
void soundSceneOf(Scene& scene) {
    soundScene(scene, Spatial);
}

std::unique_ptr<engine::SoundDevice> openDevice(bool openAl) {
    if (!openAl) return std::make_unique<engine::NullSoundDevice>();
    setenv("ALSOFT_DRIVERS", "null", 0);  // OpenAL Soft mixing for real, to no speaker
    std::string why;
    return engine::openOpenAlDevice(why);
}

// range(0): 3D sources, 6 (a level: engine and spray on four wheels, and one more) or 32 (the
// most a phone's OpenAL mixes well); range(1): 1 for OpenAL Soft, 0 for the silent device.
void BM_MixerFrame(benchmark::State& state) {
    std::unique_ptr<engine::SoundDevice> device = openDevice(state.range(1) == 1);
    if (!device) {
        state.SkipWithError("OpenAL Soft has no null output here");
        return;
    }
    state.SetLabel(device->name());
    engine::Runtime runtime;
    engine::SoundSystem sound(std::move(device));
    runtime.registerScene("Mix", 0, state.range(0) == 6 ? &soundSceneOf<6> : &soundSceneOf<32>);
    runtime.loadSceneNow("Mix");
    for (int i = 0; i < 10; ++i) runtime.runFrame(1.0f / 60.0f);
    sound.finishPreparing();
    for (int i = 0; i < 60; ++i) {  // warm: every voice started, every buffer made
        runtime.runFrame(1.0f / 60.0f);
        sound.present();
    }

    const long long before = allocations.load();
    long long frames = 0;
    for (auto _ : state) {
        runtime.runFrame(1.0f / 60.0f);
        const Clock::time_point begin = Clock::now();
        sound.present();
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - begin).count());
        ++frames;
    }
    const long long allocated = allocations.load() - before;
    state.counters["voices"] = static_cast<double>(sound.voices().size());
    state.counters["allocs_per_frame"] = static_cast<double>(allocated) / static_cast<double>(frames);
    if (allocated != 0) state.SkipWithError("a warm mixing frame allocated on the heap");
}
BENCHMARK(BM_MixerFrame)
    ->ArgsProduct({{6, 32}, {0, 1}})
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

void BM_SynthesiseClip(benchmark::State& state) {
    const AudioClip& clip = *allClips()[static_cast<std::size_t>(state.range(0))];
    state.SetLabel(clip.name);
    for (auto _ : state) benchmark::DoNotOptimize(clip.synthesise());
}
BENCHMARK(BM_SynthesiseClip)->DenseRange(0, 7)->Unit(benchmark::kMillisecond);

void BM_SynthesiseEveryClip(benchmark::State& state) {
    for (auto _ : state)
        for (const AudioClip* clip : allClips()) benchmark::DoNotOptimize(clip->synthesise());
}
BENCHMARK(BM_SynthesiseEveryClip)->Unit(benchmark::kMillisecond);

// What the windowed game pays on its main thread to start its sound (open the device, queue the
// clips), and how long the background thread then takes to make every clip.
void BM_StartGameSound(benchmark::State& state) {
    double madeSeconds = 0.0;
    for (auto _ : state) {
        engine::Runtime runtime;
        const Clock::time_point begin = Clock::now();
        GameSound sound(runtime);
        state.PauseTiming();
        sound.system().finishPreparing();
        madeSeconds = std::chrono::duration<double>(Clock::now() - begin).count();
        state.ResumeTiming();
    }
    state.counters["all_clips_made_ms"] = madeSeconds * 1000.0;
}
BENCHMARK(BM_StartGameSound)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
