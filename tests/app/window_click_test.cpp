// A real click in a real X window: under an Xvfb of the test's own, xdotool clicks the main
// menu's Play button and the game goes on to the mode selection, as a tap does on the phone; a
// held key drives the truck and a mouse drag turns the on-screen steering wheel; the links open
// in the browser (a fake opener on PATH), and only http and https addresses reach it.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <thread>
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
    // `script`: the game reads runner commands from standard input; else it plays as for a player.
    explicit XWindowGame(bool script = true) {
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
        std::vector<std::string> arguments{"--data-dir", data_.path().string(), "--size", "640x360"};
        if (script) arguments.insert(arguments.end(), {"--script", "-"});
        game_.emplace(arguments);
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

// A fake xdg-open first on PATH for the game: it writes each address it is given to a file.
class FakeOpener {
public:
    FakeOpener() : savedPath_(std::getenv("PATH") ? std::getenv("PATH") : "/usr/bin:/bin") {
        const std::filesystem::path opener = folder_.path() / "xdg-open";
        std::ofstream(opener) << "#!/bin/sh\nprintf '%s|%s\\n' \"$#\" \"$1\" >> '" << calls().string() << "'\n";
        std::filesystem::permissions(opener, std::filesystem::perms::owner_all);
        setenv("PATH", (folder_.path().string() + ":" + savedPath_).c_str(), 1);
    }
    ~FakeOpener() { setenv("PATH", savedPath_.c_str(), 1); }
    std::filesystem::path calls() const { return folder_.path() / "calls"; }
    // The addresses opened so far ("<argument count>|<address>" a line), once `count` are in or
    // after `patience` times 50 ms.
    std::string waitForCalls(std::size_t count, int patience = 200) const {
        std::string text;
        for (int tries = 0; tries < patience; ++tries) {
            std::ifstream in(calls());
            std::stringstream read;
            read << in.rdbuf();
            text = read.str();
            if (static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')) >= count) break;
            std::this_thread::sleep_for(50ms);
        }
        return text;
    }

private:
    TempFolder folder_;
    std::string savedPath_;
};

TEST(WindowLinks, EveryLinkOpensInTheBrowserAndAScriptAddressNever) {
    const FakeOpener opener;
    XWindowGame x;
    if (!x.skipReason().empty()) GTEST_SKIP() << x.skipReason();
    const auto menu = x.dumpAfter("scene MainMenu\nframes 2\npress RateUs\npress PrivacyPolicy\npress Link\n"
                                  "scene ModeSelection\nframes 2\npress Ad");
    if (!menu) GTEST_SKIP() << "the window did not open on this X server (no GL?)";
    const std::string opened = opener.waitForCalls(4);
    std::istringstream lines(opened);
    std::vector<std::string> calls;
    for (std::string line; std::getline(lines, line);) calls.push_back(line);
    ASSERT_EQ(calls.size(), 4u) << opened;
    // Each address goes to an opener process of its own, so they may arrive in any order.
    EXPECT_EQ(std::count_if(calls.begin(), calls.end(),
                            [](const std::string& call) { return call.find("/store/apps/details?id=") != std::string::npos; }),
              1)
        << opened;
    for (const std::string& call : calls) EXPECT_TRUE(call.starts_with("1|https://")) << "one argument: " << call;

    ASSERT_TRUE(x.game().send("call Link javascript:alert(1)"));
    EXPECT_EQ(x.game().finish(), 2) << "a refused address is an error";
    EXPECT_EQ(opener.waitForCalls(5, 20), opened) << "the refused address never reached the opener";
}

TEST(WindowLinks, APlayersClickOnRateUsOpensTheStorePage) {
    const FakeOpener opener;
    XWindowGame x(false);
    if (!x.skipReason().empty()) GTEST_SKIP() << x.skipReason();
    // The opening scenes take about 9 s; clicks on them do nothing. "Rate us" sits at canvas
    // (510, 530 from the top): window (255, 265).
    std::string opened;
    for (int tries = 0; tries < 60 && opened.empty(); ++tries) {
        const std::string window = x.window();
        if (!window.empty())
            x.tool({"xdotool", "mousemove", "--window", window, "--sync", "255", "265", "click", "1"});
        std::ifstream in(opener.calls());
        std::getline(in, opened);
        if (opened.empty()) std::this_thread::sleep_for(500ms);
    }
    if (opened.empty() && x.window().empty()) GTEST_SKIP() << "the window did not open on this X server (no GL?)";
    EXPECT_TRUE(opened.starts_with("1|https://")) << opened;
    EXPECT_NE(opened.find("/store/apps/details?id="), std::string::npos) << opened;
}

}  // namespace
