// The desktop game keeps everything that links SDL, GL and ImGui in its window module: a headless
// run maps none of those libraries, and a game whose module is missing says so when asked for a
// window and still runs headless.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "support/mudhaul_process.h"

namespace {

using namespace std::chrono_literals;

// A build with the window linked into the game (the sanitizers') has no module to keep apart.
bool windowLinkedIn() {
#ifdef MUDHAUL_WINDOW_LINKED
    return true;
#else
    return false;
#endif
}

std::string mappedFilesOf(pid_t pid) {
    std::ifstream maps("/proc/" + std::to_string(pid) + "/maps");
    std::ostringstream text;
    text << maps.rdbuf();
    return text.str();
}

TEST(WindowModule, AHeadlessRunMapsNoWindowLibrary) {
    if (windowLinkedIn()) GTEST_SKIP() << "this build links the window into the game";
    TempFolder data;
    MudhaulSession game({"--headless", "--data-dir", data.path().string(), "--script", "-"});
    // Answered: the game is up, its scene started, and it waits for the next line.
    ASSERT_TRUE(game.send("frames 2"));
    ASSERT_TRUE(game.send("dump"));
    ASSERT_TRUE(game.readLine(60s).has_value());
    const std::string mapped = mappedFilesOf(game.pid());
    ASSERT_NE(mapped.find("libBulletDynamics"), std::string::npos) << "the maps were not read";
    for (const char* library : {"libSDL2", "libepoxy", "libGL", "libEGL", "libX11", "libwayland", "libpulse",
                                "libmudhaul-window"})
        EXPECT_EQ(mapped.find(library), std::string::npos) << library << " is mapped:\n" << mapped;
    EXPECT_EQ(game.finish(), 0);
}

// The game binary copied alone into a folder, and run from there for the test's length.
class GameWithoutModule : public ::testing::Test {
protected:
    void SetUp() override {
        if (windowLinkedIn()) GTEST_SKIP() << "this build links the window into the game";
        const char* built = std::getenv("MUDHAUL_BINARY");
        const std::filesystem::path original = built != nullptr && *built != '\0' ? built : MUDHAUL_BINARY;
        std::filesystem::copy_file(original, folder.path() / "mudhaul");
        setenv("MUDHAUL_BINARY", (folder.path() / "mudhaul").c_str(), 1);
        if (built != nullptr) previous = built;
    }
    void TearDown() override {
        if (windowLinkedIn()) return;
        if (previous.empty()) unsetenv("MUDHAUL_BINARY");
        else setenv("MUDHAUL_BINARY", previous.c_str(), 1);
    }
    TempFolder folder, data;
    std::string previous;
};

TEST_F(GameWithoutModule, AWindowIsAClearErrorAndHeadlessStillRuns) {
    const RunResult windowed = runMudhaul({"--data-dir", data.path().string(), "--script", "-"}, "dump\n");
    EXPECT_EQ(windowed.exitCode, 1);
    EXPECT_NE(windowed.errors.find("cannot load the window module"), std::string::npos) << windowed.errors;
    EXPECT_NE(windowed.errors.find("libmudhaul-window.so"), std::string::npos) << windowed.errors;
    EXPECT_TRUE(windowed.lines.empty());

    const RunResult headless = runScript(data.path(), "frames 3\ndump\n");
    EXPECT_EQ(headless.exitCode, 0) << headless.errors;
    EXPECT_EQ(headless.lastDump().value("frame", -1), 3);
}

}  // namespace
