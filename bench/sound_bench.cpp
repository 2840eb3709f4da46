// Synthesis of the game's clips: what the sound system spends, off the main thread, the first
// time each clip is heard.
#include <benchmark/benchmark.h>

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

}  // namespace

BENCHMARK_MAIN();
