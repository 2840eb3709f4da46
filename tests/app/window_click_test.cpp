// A real click in a real X window: under an Xvfb of the test's own, xdotool clicks the main
// menu's Play button and the game goes on to the mode selection, as a tap does on the phone; a
// held key drives the truck and a mouse drag turns the on-screen steering wheel.

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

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

// The game's window on its own X server, for tests that drive it with xdotool.
class XWindowGame {
public:
    XWindowGame() {
        if (!display_.running()) {
            skipReason_ = "Xvfb is not available";
            return;
        }
        if (runTool({"xdotool", "version"}, display_.name()).exitCode != 0) {
            skipReason_ = "xdotool is not available";
            return;
        }
        setenv("DISPLAY", display_.name().c_str(), 1);
        setenv("SDL_VIDEODRIVER", "x11", 1);
        // 640x360: half the reference canvas, so canvas point (x, y up) is at (x / 2, 360 - y / 2).
        game_.emplace(std::vector<std::string>{"--data-dir", data_.path().string(), "--size", "640x360", "--script", "-"});
    }
    const std::string& skipReason() const { return skipReason_; }
    MudhaulSession& game() { return *game_; }

    // Sends the lines, then a dump, and gives the dump.
    std::optional<nlohmann::json> dumpAfter(const std::string& lines) {
        std::string::size_type at = 0;
        while (at < lines.size()) {
            const std::string::size_type end = lines.find('\n', at);
            if (!game_->send(lines.substr(at, end - at))) return std::nullopt;
            at = end == std::string::npos ? lines.size() : end + 1;
        }
        if (!game_->send("dump")) return std::nullopt;
        return nextDump(*game_);
    }
    std::string window() {
        const ToolResult found = runTool({"xdotool", "search", "--sync", "--name", "^Mudhaul$"}, display_.name());
        return found.exitCode == 0 ? found.output.substr(0, found.output.find('\n')) : std::string();
    }
    int tool(const std::vector<std::string>& argv) { return runTool(argv, display_.name()).exitCode; }

private:
    VirtualDisplay display_;
    TempFolder data_;
    std::string skipReason_;
    std::optional<MudhaulSession> game_;
};

TEST(WindowClick, AHeldKeyDrivesTheTruckForwardAndADragTurnsTheSteeringWheel) {
    XWindowGame x;
    if (!x.skipReason().empty()) GTEST_SKIP() << x.skipReason();
    const auto before = x.dumpAfter("scene LevelSelection2\nframes 1\npress Level01\npress Steer\nscene GamePlay2\nframes 3");
    if (!before) GTEST_SKIP() << "the window did not open on this X server (no GL?)";
    ASSERT_EQ((*before)["scene"], "GamePlay2");
    const std::string window = x.window();
    ASSERT_FALSE(window.empty()) << "the game's window is on the display";

    // Keys go to the window under the pointer (the server has no window manager).
    ASSERT_EQ(x.tool({"xdotool", "mousemove", "--window", window, "--sync", "320", "60", "keydown", "Up"}), 0);
    const auto driving = x.dumpAfter("frames 90");
    ASSERT_EQ(x.tool({"xdotool", "keyup", "Up"}), 0);
    ASSERT_TRUE(driving.has_value());
    EXPECT_EQ((*driving)["driver"]["throttle"], 1.0);
    EXPECT_GT((*driving)["truck"]["speedKmh"].get<double>(), 5.0);
    EXPECT_GT((*driving)["truck"]["pos"][2].get<double>(), (*before)["truck"]["pos"][2].get<double>() + 1.0)
        << "the truck starts facing +z";

    // The wheel's centre is canvas (141, 190): window (70.5, 265). Down at its top, then round to its right.
    ASSERT_EQ(x.tool({"xdotool", "mousemove", "--window", window, "--sync", "70", "225", "mousedown", "1"}), 0);
    ASSERT_TRUE(x.dumpAfter("frames 3").has_value());
    ASSERT_EQ(x.tool({"xdotool", "mousemove", "--window", window, "--sync", "110", "265"}), 0);
    const auto turned = x.dumpAfter("frames 3");
    ASSERT_EQ(x.tool({"xdotool", "mouseup", "1"}), 0);
    ASSERT_TRUE(turned.has_value());
    EXPECT_NEAR((*turned)["driver"]["steer"].get<double>(), 90.0 / 450.0, 0.02);
    const auto released = x.dumpAfter("frames 40");
    ASSERT_TRUE(released.has_value());
    EXPECT_EQ((*released)["driver"]["steer"], 0.0) << "it springs back";
    EXPECT_EQ(x.game().finish(), 0);
}

TEST(WindowClick, ClickingPlayOnTheMainMenuOpensTheModeSelection) {
    XWindowGame x;
    if (!x.skipReason().empty()) GTEST_SKIP() << x.skipReason();
    const auto menu = x.dumpAfter("scene MainMenu\nframes 3");
    if (!menu) GTEST_SKIP() << "the window did not open on this X server (no GL?)";
    ASSERT_EQ((*menu)["scene"], "MainMenu");
    const std::string window = x.window();
    ASSERT_FALSE(window.empty()) << "the game's window is on the display";
    // The Play button's centre (640, 380 from the top of the canvas) is at (320, 190) in the window.
    ASSERT_EQ(x.tool({"xdotool", "mousemove", "--window", window, "--sync", "320", "190", "click", "1"}), 0);

    // The click waits in the window's queue until the game runs its next frames.
    const auto after = x.dumpAfter("frames 10");
    ASSERT_TRUE(after.has_value());
    EXPECT_EQ((*after)["scene"], "ModeSelection");
    EXPECT_EQ(x.game().finish(), 0);
}

}  // namespace
