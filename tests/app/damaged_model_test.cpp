// A model file that is damaged or gone: the game says so as an engine error, puts a stand-in in
// its place and plays on.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "support/mudhaul_process.h"

namespace {

namespace fs = std::filesystem;

// The game's assets copied to `folder`, with the truck's body cut short and the barrel gone.
void damagedAssets(const fs::path& folder) {
    const fs::path from = fs::path(MUDHAUL_SOURCE_ASSETS) / "models";
    fs::create_directories(folder / "models");
    for (const auto& entry : fs::directory_iterator(from)) fs::copy_file(entry.path(), folder / "models" / entry.path().filename());
    fs::resize_file(folder / "models" / "truck.glb", fs::file_size(folder / "models" / "truck.glb") / 3);
    fs::remove(folder / "models" / "barrel.glb");
}

TEST(DamagedModel, IsAnEngineErrorAndTheLevelStillPlays) {
    TempFolder data, assets;
    damagedAssets(assets.path());
    ::setenv("MUDHAUL_ASSETS", assets.path().c_str(), 1);
    const RunResult run = runScript(data.path(),
                                    "pref int levels 10\n"
                                    "scene LevelSelection\n"
                                    "frames 1\n"
                                    "press Level04\n"
                                    "wait 5\n"
                                    "drive 1 0\n"
                                    "wait 1\n"
                                    "dump\n");
    ::unsetenv("MUDHAUL_ASSETS");
    EXPECT_EQ(run.exitCode, 0) << run.errors;
    const std::vector<std::string> errors = run.errorLogs();
    auto mentions = [&](const std::string& text) {
        return std::count_if(errors.begin(), errors.end(),
                             [&](const std::string& line) { return line.find(text) != std::string::npos; });
    };
    EXPECT_EQ(mentions("model truck:"), 1) << "said once, however often the truck is built";
    EXPECT_EQ(mentions("model barrel:"), 1);
    ASSERT_FALSE(run.dumps().empty());
    const nlohmann::json dump = run.dumps().back();
    EXPECT_EQ(dump["scene"], "GamePlay");
    EXPECT_GT(dump["truck"]["speedKmh"].get<double>(), 1.0) << "the truck drives on its stand-in";
}

}  // namespace
