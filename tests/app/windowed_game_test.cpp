// The windowed game through the real binary, rendering offscreen: a script drives the window and
// the last frame is kept as a PNG of the window's size.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "support/mudhaul_process.h"

namespace {

struct PngSize {
    int width = 0;
    int height = 0;
};

// The width and height from a PNG's header, or zeros when the file is not a PNG.
PngSize pngSize(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    unsigned char header[24] = {};
    if (!in.read(reinterpret_cast<char*>(header), sizeof header)) return {};
    if (header[1] != 'P' || header[2] != 'N' || header[3] != 'G') return {};
    auto word = [&](int at) { return (header[at] << 24) | (header[at + 1] << 16) | (header[at + 2] << 8) | header[at + 3]; };
    return {word(16), word(20)};
}

class WindowedGame : public ::testing::Test {
protected:
    void SetUp() override { setenv("SDL_VIDEODRIVER", "offscreen", 1); }

    RunResult play(const std::string& script, const std::filesystem::path& shot) {
        RunResult run = runMudhaul({"--data-dir", data.path().string(), "--size", "320x180", "--script", "-",
                                    "--screenshot", shot.string()},
                                   script);
        if (run.exitCode == 1 && run.errors.find("screenshot") == std::string::npos) noWindow = run.errors;
        return run;
    }

    TempFolder data;
    std::string noWindow;  // why no window opened here, when none did
};

TEST_F(WindowedGame, AScriptDrivesTheWindowAndKeepsItsLastFrame) {
    const std::filesystem::path shot = data.path() / "menu.png";
    const RunResult run = play("scene MainMenu\nframes 3\ndump\n", shot);
    if (!noWindow.empty()) GTEST_SKIP() << "no GL window here: " << noWindow;
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    EXPECT_EQ(run.lastDump()["scene"], "MainMenu");
    const PngSize size = pngSize(shot);
    EXPECT_EQ(size.width, 320);
    EXPECT_EQ(size.height, 180);
}

TEST_F(WindowedGame, AScreenshotThatCannotBeWrittenIsAnErrorNotASuccess) {
    const std::filesystem::path shot = data.path() / "no-such-folder" / "menu.png";
    const RunResult run = play("scene MainMenu\nframes 1\n", shot);
    if (!noWindow.empty()) GTEST_SKIP() << "no GL window here: " << noWindow;
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.errors.find("menu.png"), std::string::npos) << run.errors;
    EXPECT_FALSE(std::filesystem::exists(shot));
}

}  // namespace
