// Synthesis of the game's clips: what the sound system spends, off the main thread, the first
// time each clip is heard.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>

#include "app/game_sound.h"
#include "content/sound_library.h"

namespace {

void BM_SynthesiseClip(benchmark::State& state) {
    const AudioClip& clip = *allClips()[static_cast<std::size_t>(state.range(0))];
    state.SetLabel(clip.name);
    for (auto _ : state) benchmark::DoNotOptimize(clip.synthesise());
}
BENCHMARK(BM_SynthesiseClip)->DenseRange(0, 6)->Unit(benchmark::kMillisecond);

void BM_SynthesiseEveryClip(benchmark::State& state) {
    for (auto _ : state)
        for (const AudioClip* clip : allClips()) benchmark::DoNotOptimize(clip->synthesise());
}
BENCHMARK(BM_SynthesiseEveryClip)->Unit(benchmark::kMillisecond);

// What the windowed game pays on its main thread to start its sound (open the device, queue the
// clips), and how long the background thread then takes to make every clip.
void BM_StartGameSound(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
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
