// Saved-values store: reads come from memory, writes are durable SQLite transactions.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <iostream>
#include <string>

#include "allocation_counter.h"
#include "engine/prefs/prefs_store.h"

namespace {

namespace fs = std::filesystem;

// Takes the count read just before the timed loop. kAvgIterations divides the difference by the
// iteration count, so 0 means no read touched the heap.
void reportAllocations(benchmark::State& state, long long before) {
    state.counters["allocs/op"] =
        benchmark::Counter(static_cast<double>(allocations.load() - before), benchmark::Counter::kAvgIterations);
}

// A store file in its own temporary folder, removed afterwards.
class BenchFolder {
public:
    // The process id keeps runs going on at the same time apart; clearing the folder first drops
    // what an earlier process with the same id may have left.
    BenchFolder() : folder_(fs::temp_directory_path() / ("mudhaul-prefs-bench-" + std::to_string(getpid()))) {
        fs::remove_all(folder_);
    }
    // Each benchmark declares its folder before its store, so the store is destroyed first and the
    // files go after it.
    ~BenchFolder() { fs::remove_all(folder_); }
    fs::path file() const { return folder_ / "prefs.db"; }

private:
    fs::path folder_;
};

// A store holding a realistic number of keys of both kinds.
void fill(engine::PrefsStore& store) {
    // Two keys for each i: 120 gives "level-120-best-time" = 2040 and "level-120-truck" =
    // "hauler-120", the pair the read benchmarks look up.
    for (int i = 0; i < 200; ++i) {
        store.setInt("level-" + std::to_string(i) + "-best-time", i * 17);
        store.setText("level-" + std::to_string(i) + "-truck", "hauler-" + std::to_string(i));
    }
}

void BM_ReadInt(benchmark::State& state) {
    BenchFolder folder;
    auto store = engine::PrefsStore::open(folder.file(), std::cerr);
    fill(*store);
    // Read after fill, so that the setup's own allocations stay out of the figure.
    const long long before = allocations.load();
    for (auto _ : state) benchmark::DoNotOptimize(store->getInt("level-120-best-time"));
    reportAllocations(state, before);
}
BENCHMARK(BM_ReadInt)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_ReadText(benchmark::State& state) {
    BenchFolder folder;
    auto store = engine::PrefsStore::open(folder.file(), std::cerr);
    fill(*store);
    const long long before = allocations.load();
    for (auto _ : state) benchmark::DoNotOptimize(store->getText("level-120-truck").size());
    reportAllocations(state, before);
}
BENCHMARK(BM_ReadText)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_WriteIntDurable(benchmark::State& state) {
    BenchFolder folder;
    auto store = engine::PrefsStore::open(folder.file(), std::cerr);
    fill(*store);
    int value = 0;
    // Counting up gives every iteration a value different from the one before it, so no write
    // repeats what is already stored.
    for (auto _ : state) store->setInt("coins", ++value);
    if (store->hasUnsavedChanges()) state.SkipWithError("writes were not saved");
}
BENCHMARK(BM_WriteIntDurable)->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
