// A real click in a real X window: under an Xvfb of the test's own, xdotool clicks the main
// menu's Play button and the game goes on to the mode selection, as a tap does on the phone.

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "support/mudhaul_process.h"
#include "support/virtual_display.h"

namespace {

using namespace std::chrono_literals;

// The next {"dump"} the game writes, skipping other lines.
std::optional<nlohmann::json> nextDump(MudhaulSession& game) {
    while (const std::optional<std::string> line = game.readLine(60s)) {
        const nlohmann::json parsed = nlohmann::json::parse(*line, nullptr, false);
        if (parsed.is_object() && parsed.contains("dump")) return parsed["dump"];
    }
    return std::nullopt;
}

TEST(WindowClick, ClickingPlayOnTheMainMenuOpensTheModeSelection) {
    VirtualDisplay display;
    if (!display.running()) GTEST_SKIP() << "Xvfb is not available";
    if (runTool({"xdotool", "version"}, display.name()).exitCode != 0) GTEST_SKIP() << "xdotool is not available";
    setenv("DISPLAY", display.name().c_str(), 1);
    setenv("SDL_VIDEODRIVER", "x11", 1);
    TempFolder data;
    // 640x360: half the reference canvas, so the Play button's centre (640, 380 from the top of
    // the canvas) is at (320, 190) in the window.
    MudhaulSession game({"--data-dir", data.path().string(), "--size", "640x360", "--script", "-"});
    ASSERT_TRUE(game.send("scene MainMenu"));
    ASSERT_TRUE(game.send("frames 3"));
    ASSERT_TRUE(game.send("dump"));
    const std::optional<nlohmann::json> menu = nextDump(game);
    if (!menu) GTEST_SKIP() << "the window did not open on this X server (no GL?)";
    ASSERT_EQ((*menu)["scene"], "MainMenu");

    const ToolResult found = runTool({"xdotool", "search", "--sync", "--name", "^Mudhaul$"}, display.name());
    ASSERT_EQ(found.exitCode, 0) << "the game's window is on the display";
    const std::string window = found.output.substr(0, found.output.find('\n'));
    const ToolResult clicked =
        runTool({"xdotool", "mousemove", "--window", window, "--sync", "320", "190", "click", "1"}, display.name());
    ASSERT_EQ(clicked.exitCode, 0);

    // The click waits in the window's queue until the game runs its next frames.
    ASSERT_TRUE(game.send("frames 10"));
    ASSERT_TRUE(game.send("dump"));
    const std::optional<nlohmann::json> after = nextDump(game);
    ASSERT_TRUE(after.has_value());
    EXPECT_EQ((*after)["scene"], "ModeSelection");
    EXPECT_EQ(game.finish(), 0);
}

}  // namespace
