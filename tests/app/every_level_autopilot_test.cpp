// The validation run: the built-in driver finishes every one of the fifty levels (ten of each
// mode, the timed cargo and parking levels among them) through the real binary: cargo levels
// with the load aboard and the bar full, timed levels before their countdown runs out.
//
// Under the sanitizers and under qemu the game runs many times slower: there the run keeps a
// sample (levels 1, 5 and 10 of every mode) and skips the rest, saying so.

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "support/mudhaul_process.h"

namespace {

using nlohmann::json;

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(undefined_behavior_sanitizer)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif
#else
constexpr bool kSanitized = false;
#endif

bool slowBuild() { return kSanitized || !std::string_view(MUDHAUL_BINARY_LAUNCHER).empty(); }

struct Mode {
    const char* name;
    const char* list;
    const char* scene;
    const char* unlock;  // the saved progress that opens every level of the list
    bool timed;
    bool asksControls;
};

const Mode kModes[] = {
    {"Cargo", "LevelSelection", "GamePlay", "pref int levels 10\n", false, false},
    {"TimedCargo", "LevelSelection", "GamePlay1", "pref int levels 10\n", true, false},
    {"Parking", "LevelSelection2", "GamePlay2", "levels", false, true},
    {"TimedParking", "LevelSelection2", "GamePlay22", "levels", true, true},
    {"Stunt", "LevelSelection3", "GamePlay3", "levelss", false, true},
};

struct Level {
    const Mode* mode;
    int number;
};

std::vector<Level> everyLevel() {
    std::vector<Level> levels;
    for (const Mode& mode : kModes)
        for (int number = 1; number <= 10; ++number) levels.push_back({&mode, number});
    return levels;
}

std::string unlockAll(const Mode& mode) {
    if (std::string_view(mode.unlock).starts_with("pref")) return mode.unlock;
    std::string lines;
    for (int level = 1; level <= 9; ++level) lines += "pref int " + std::string(mode.unlock) + std::to_string(level) + " 1\n";
    return lines;
}

// The list's button of a level: Level01 ... Level08, Level9, Level10.
std::string levelButton(int number) { return "Level" + std::string(number < 9 ? "0" : "") + std::to_string(number); }

std::string startScript(const Level& level) {
    const Mode& mode = *level.mode;
    std::string script = "pref int Clock " + std::string(mode.timed ? "1" : "0") + "\n" + unlockAll(mode);
    script += "scene " + std::string(mode.list) + "\nframes 1\npress " + levelButton(level.number) + "\n";
    if (mode.asksControls) script += "press Button\n";
    return script + "wait 5.1\ndump\n";
}

int secondsOf(const std::string& countdown) {  // "01:19" -> 79
    return std::stoi(countdown.substr(0, 2)) * 60 + std::stoi(countdown.substr(3, 2));
}

class EveryLevel : public ::testing::TestWithParam<Level> {};

TEST_P(EveryLevel, TheAutopilotFinishesIt) {
    const Level& level = GetParam();
    const bool sampled = level.number == 1 || level.number == 5 || level.number == 10;
    if (slowBuild() && !sampled) GTEST_SKIP() << "a sanitizer or emulator build runs levels 1, 5 and 10 only";

    TempFolder data;
    const RunResult run = runScript(data.path(), startScript(level) + "autopilot 600\ndump\n");
    ASSERT_EQ(run.exitCode, 0) << run.output << run.errors;
    const auto dumps = run.dumps();
    ASSERT_EQ(dumps.size(), 2u);
    const json& started = dumps[0];
    const json& ended = dumps[1];
    const std::string scene = level.mode->scene;
    ASSERT_EQ(ended["scene"], scene);
    EXPECT_EQ(ended["statics"][scene]["iscompleted"], true) << "not finished within 600 s";
    EXPECT_EQ(ended["statics"][scene]["isFailed"], false);
    if (scene == "GamePlay" || scene == "GamePlay1") {
        EXPECT_EQ(ended["ui"]["healthbar"]["fill"], 1.0);
    }
    const double seconds = (ended["frame"].get<double>() - started["frame"].get<double>()) / 60.0;
    if (level.mode->timed) {
        const int limit = secondsOf(started["ui"]["timer"]["text"].get<std::string>()) + 1;
        EXPECT_LT(seconds, limit) << "finished after the time ran out";
        RecordProperty("limit_seconds", limit);
    }
    RecordProperty("seconds", std::to_string(seconds));
}

INSTANTIATE_TEST_SUITE_P(Levels, EveryLevel, ::testing::ValuesIn(everyLevel()), [](const auto& tested) {
    return std::string(tested.param.mode->name) + std::to_string(tested.param.number);
});

}  // namespace
