// Loading a level headless: from the request (a level list's button asks for the scene) to the
// end of the level's first frame, for every one of the fifty levels. Goal: at most 100 ms each.
// The slowest level is reported beside each one's median.

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <sstream>
#include <string>

#include "content/scene_list.h"
#include "engine/core/runtime.h"
#include "engine/prefs/prefs_store.h"
#include "front/LevelSelection.h"
#include "front/LevelSelection2.h"
#include "front/LevelSelection3.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

struct LevelScene {
    const char* scene;
    int* levelNumber;
};

const LevelScene kScenes[] = {{"GamePlay", &LevelSelection::LevelNo},
                              {"GamePlay1", &LevelSelection::LevelNo},
                              {"GamePlay2", &LevelSelection2::LevelsNo},
                              {"GamePlay22", &LevelSelection2::LevelsNo},
                              {"GamePlay3", &LevelSelection3::LevelssNo}};

class Game {
public:
    Game() : prefs_(engine::PrefsStore::inMemory(messages_)) {
        engine::installPrefs(prefs_.get());
        registerGameScenes();
    }
    ~Game() { engine::installPrefs(nullptr); }
    engine::Runtime& runtime() { return runtime_; }

private:
    std::ostringstream messages_;
    std::unique_ptr<engine::PrefsStore> prefs_;
    engine::Runtime runtime_;
};

void BM_LoadLevel(benchmark::State& state, LevelScene level, int number) {
    Game game;
    engine::Runtime& runtime = game.runtime();
    *level.levelNumber = number;
    double slowest = 0.0;
    for (auto _ : state) {
        state.PauseTiming();
        runtime.loadSceneNow("MainMenu");
        runtime.runFrame(kFrame);
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        runtime.requestLoad(level.scene);
        runtime.runFrame(kFrame);  // the load happens at the end of this frame
        runtime.runFrame(kFrame);  // the level's first frame
        slowest = std::max(slowest, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    *level.levelNumber = 0;
    state.counters["slowest_ms"] = slowest;
}

const bool registered = [] {
    for (const LevelScene& level : kScenes)
        for (int number = 1; number <= 10; ++number)
            benchmark::RegisterBenchmark((std::string("BM_LoadLevel/") + level.scene + "/" + std::to_string(number)).c_str(),
                                         BM_LoadLevel, level, number)
                ->Unit(benchmark::kMillisecond)
                ->Iterations(10);
    return true;
}();

}  // namespace

BENCHMARK_MAIN();
