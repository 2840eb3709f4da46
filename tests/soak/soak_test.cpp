// Long runs of the real game: thousands of scene loads across every scene, and long play in each
// mode, with memory flat after a warm-up and no error on the way. MUDHAUL_SOAK=full runs the long
// form (10,000 loads, an hour of play per mode); otherwise a short form for CI.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "support/mudhaul_process.h"

namespace {

using namespace std::chrono_literals;
using nlohmann::json;

struct SoakSize {
    int sceneLoads;
    int playSecondsPerMode;
};

SoakSize soakSize() {
    const char* form = std::getenv("MUDHAUL_SOAK");
    if (form != nullptr && std::string(form) == "full") return {10'000, 3'600};
    return {1'200, 480};
}

constexpr long kAllowedGrowthKb = 1024;
constexpr const char* kScenes[] = {"Splash",          "Intro",           "MainMenu", "ModeSelection",
                                   "LevelSelection",  "LevelSelection2", "LevelSelection3", "GamePlay",
                                   "GamePlay1",       "GamePlay2",       "GamePlay22",      "GamePlay3"};
constexpr int kSceneCount = static_cast<int>(std::size(kScenes));

// The level buttons of the lists: Level01 ... Level08, Level9, Level10.
std::string levelButton(int level) { return "Level" + std::string(level < 9 ? "0" : "") + std::to_string(level); }

// Memory is measured where the sanitizers do not hold freed memory back on purpose, and where no
// emulator runs the game: an emulator's cache of translated code is counted with the game's memory
// and grows each time code runs that had not run before.
constexpr bool kRunsUnderEmulator = std::string_view(MUDHAUL_BINARY_LAUNCHER) != "";
constexpr bool kMeasuresMemory = !kRunsUnderEmulator &&
#if defined(__SANITIZE_ADDRESS__)
    false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
    false;
#else
    true;
#endif
#else
    true;
#endif

// One game process fed in batches; after each batch its resident memory is sampled.
class SoakedGame {
public:
    explicit SoakedGame(const TempFolder& data)
        : game_({"--headless", "--data-dir", data.path().string(), "--seed", "11", "--script", "-"}) {}

    // Runs the lines, then a dump, and reads every answer up to that dump; false on any error.
    bool run(const std::string& lines) {
        if (!game_.send(lines + "dump")) return fail("the game stopped reading its script");
        while (true) {
            const std::optional<std::string> line = game_.readLine(600s);
            if (!line) return fail("no answer from the game");
            const json answer = json::parse(*line, nullptr, false);
            if (answer.is_discarded()) return fail("not JSON: " + *line);
            if (answer.contains("error")) return fail("error: " + answer.dump());
            if (answer.contains("log") && answer.value("level", "") == "error") return fail("error log: " + answer.dump());
            if (answer.contains("dump")) break;
        }
        samples_.push_back(residentKb());
        return true;
    }

    void markWarmedUp() { warmedUpAt_ = samples_.size(); }

    // How far the memory the game keeps rose after the warm-up. The game hands freed memory back to
    // the system in steps, so a sample lands anywhere from the memory it keeps to a few megabytes
    // above, depending on what was last freed; memory that leaks raises that floor. Over a long
    // series the floor of its last half is set against the floor of its first half; a short one
    // (a few levels) is set against the most the warm-up held, as a lone sample may land low.
    long growthKb() const {
        if (warmedUpAt_ == 0 || warmedUpAt_ >= samples_.size()) return 0;
        const auto first = samples_.begin() + static_cast<long>(warmedUpAt_);
        if (samples_.end() - first < 4)
            return *std::max_element(first, samples_.end()) - *std::max_element(samples_.begin(), first);
        const auto half = first + (samples_.end() - first) / 2;
        return *std::min_element(half, samples_.end()) - *std::min_element(first, half);
    }
    std::string samplesText() const {
        std::string text;
        for (const long kb : samples_) text += std::to_string(kb) + " ";
        return text + "kB";
    }
    int finish() { return game_.finish(); }

private:
    bool fail(const std::string& why) {
        ADD_FAILURE() << why;
        return false;
    }
    long residentKb() const {
        std::ifstream status("/proc/" + std::to_string(game_.pid()) + "/status");
        for (std::string line; std::getline(status, line);)
            if (line.rfind("VmRSS:", 0) == 0) return std::strtol(line.c_str() + 6, nullptr, 10);
        return 0;
    }

    MudhaulSession game_;
    std::vector<long> samples_;
    std::size_t warmedUpAt_ = 0;
};

void expectFlatMemory(const SoakedGame& game) {
    if (kMeasuresMemory) {
        EXPECT_LE(game.growthKb(), kAllowedGrowthKb) << "resident memory after each batch: " << game.samplesText();
    }
}

// Whether this build's truck can be driven (drive and autopilot answer an error until it can).
bool truckCanBeDriven() {
    TempFolder data;
    const RunResult probe = runScript(data.path(), "scene GamePlay\nframes 1\ndrive 0 0\ndump\n");
    return !probe.error().has_value();
}

// Every scene in turn, the lists choosing a level on the way so the level scenes vary.
std::string sceneCycle(int cycle) {
    const std::string level = levelButton(cycle % 10 + 1);
    std::string lines;
    for (const char* scene : kScenes) {
        lines += "scene " + std::string(scene) + "\nframes 2\n";
        const std::string name(scene);
        if (name == "LevelSelection") lines += "call " + level + "\n";
        if (name == "LevelSelection2" || name == "LevelSelection3") lines += "call " + level + "\ncall Tilt\n";
    }
    return lines;
}

TEST(Soak, SceneLoadsAcrossEverySceneKeepMemoryFlat) {
    const SoakSize size = soakSize();
    TempFolder data;
    SoakedGame game(data);
    constexpr int kCyclesPerBatch = 5;
    const int cycles = size.sceneLoads / kSceneCount;
    const int warmUpCycles = std::max(2 * kCyclesPerBatch, cycles / 10);
    for (int cycle = 0; cycle < cycles; cycle += kCyclesPerBatch) {
        std::string batch;
        for (int next = cycle; next < std::min(cycles, cycle + kCyclesPerBatch); ++next) batch += sceneCycle(next);
        ASSERT_TRUE(game.run(batch)) << "at scene load " << cycle * kSceneCount;
        if (cycle + kCyclesPerBatch == warmUpCycles) game.markWarmedUp();
    }
    expectFlatMemory(game);
    EXPECT_EQ(game.finish(), 0);
}

struct Mode {
    const char* name;
    const char* list;      // the level list that chooses the level
    bool asksControl;      // the list asks for the control mode first
    const char* scene;     // the level scene played (the timed variants are loaded over the list's)
};

constexpr Mode kModes[] = {
    {"Cargo", "LevelSelection", false, "GamePlay"},       {"TimedCargo", "LevelSelection", false, "GamePlay1"},
    {"Parking", "LevelSelection2", true, "GamePlay2"},    {"TimedParking", "LevelSelection2", true, "GamePlay22"},
    {"Stunt", "LevelSelection3", true, "GamePlay3"},
};

class SoakPlay : public ::testing::TestWithParam<Mode> {};

// Level after level, two minutes each: driving about (where the truck can be driven), the built-in
// driver taking it to the goal, and whatever outcome comes.
TEST_P(SoakPlay, AnHourOfPlayKeepsMemoryFlat) {
    const Mode mode = GetParam();
    const SoakSize size = soakSize();
    const bool drives = truckCanBeDriven();
    TempFolder data;
    SoakedGame game(data);
    constexpr int kSecondsPerLevel = 120;
    const int levels = std::max(4, size.playSecondsPerMode / kSecondsPerLevel);
    for (int played = 0; played < levels; ++played) {
        // From level 10, the largest course, so the warm-up has seen the most a level holds.
        const std::string button = levelButton((played + 9) % 10 + 1);
        std::string lines = "scene " + std::string(mode.list) + "\nframes 1\ncall " + button + "\n";
        if (mode.asksControl) lines += std::string("call ") + (played % 2 == 0 ? "Tilt" : "Steer") + "\n";
        lines += "wait 5.2\nscene " + std::string(mode.scene) + "\nframes 1\n";
        if (drives) {
            lines += "drive 1 0.3\nwait 20\ndrive -0.5 -1\nwait 10\ndrive 0 0\nautopilot " +
                     std::to_string(kSecondsPerLevel - 40) + "\n";
        } else {
            lines += "wait " + std::to_string(kSecondsPerLevel - 10) + "\n";
        }
        ASSERT_TRUE(game.run(lines)) << "level " << played + 1;
        if (played == std::max(1, levels / 10) - 1) game.markWarmedUp();
    }
    expectFlatMemory(game);
    EXPECT_EQ(game.finish(), 0);
}

INSTANTIATE_TEST_SUITE_P(Modes, SoakPlay, ::testing::ValuesIn(kModes),
                         [](const auto& mode) { return std::string(mode.param.name); });

}  // namespace
