// The main menu's showcase truck, driven through the real binary: a drag across the screen turns
// it, it turns on a little after the finger lets go and then rests, its wheels spin all the while,
// and a drag over it presses nothing.

#include <gtest/gtest.h>

#include <string>

#include "support/mudhaul_process.h"

namespace {

using nlohmann::json;

// A drag of `steps` frames, each moving the pointer `dx` canvas units, starting over the showcase.
std::string drag(int dx, int steps) {
    std::string script = "touch down 0 1065 340\nframes 1\n";
    for (int i = 0; i < steps; ++i) script += "mouse move " + std::to_string(dx) + " 0\nframes 1\n";
    return script;
}

double turned(const json& from, const json& to) {
    return std::remainder(to["yaw"].get<double>() - from["yaw"].get<double>(), 360.0);
}

TEST(MenuShowcase, ADragTurnsTheTruckWhichCoastsToRestWithItsWheelsSpinning) {
    TempFolder data;
    const RunResult run = runScript(data.path(), "scene MainMenu\nframes 2\ndump\nframes 6\ndump\n" + drag(40, 30) +
                                                     "dump\ntouch up 0\nframes 12\ndump\nframes 180\ndump\nframes 30\n"
                                                     "dump\n" +
                                                     drag(-40, 8) + "dump\ntouch up 0\nframes 1\n");
    ASSERT_EQ(run.exitCode, 0) << run.output << run.errors;
    const auto dumps = run.dumps();
    ASSERT_EQ(dumps.size(), 7u);
    const json& start = dumps[0]["showcase"];
    ASSERT_TRUE(start.is_object()) << dumps[0].dump();
    EXPECT_TRUE(start["shown"]);

    EXPECT_DOUBLE_EQ(turned(start, dumps[1]["showcase"]), 0.0) << "untouched, it stands still";
    EXPECT_NE(start["wheelTurn"], dumps[1]["showcase"]["wheelTurn"]) << "its wheels spin";

    // Each held frame turns it by this frame's and the last frame's "Mouse X": 2 + 2 degrees.
    const double dragged = turned(dumps[1]["showcase"], dumps[2]["showcase"]);
    EXPECT_NEAR(dragged, 29 * 4.0 + 2.0, 0.1) << "right, by the sum of each frame's and the last frame's movement";
    const double coasted = turned(dumps[2]["showcase"], dumps[3]["showcase"]);
    EXPECT_GT(coasted, 5.0) << "it turns on after the finger lets go";
    EXPECT_LT(coasted, dragged / 2.0) << "only a little";
    EXPECT_NEAR(turned(dumps[4]["showcase"], dumps[5]["showcase"]), 0.0, 1e-3) << "and comes to rest";
    EXPECT_NE(dumps[4]["showcase"]["wheelTurn"], dumps[5]["showcase"]["wheelTurn"]) << "the wheels spin on";

    EXPECT_LT(turned(dumps[5]["showcase"], dumps[6]["showcase"]), -25.0) << "a drag left turns it back";
    EXPECT_EQ(dumps[6]["scene"], "MainMenu") << "a drag over the truck presses no button";
    EXPECT_TRUE(dumps[6]["objects"]["MainMenuPanel"]);
}

TEST(MenuShowcase, HidesWithTheMainPanel) {
    TempFolder data;
    const RunResult run = runScript(data.path(), "scene MainMenu\nframes 1\npress Setting\nframes 1\ndump\n"
                                                 "press Setting_Back\nframes 1\ndump\n");
    ASSERT_EQ(run.exitCode, 0) << run.output << run.errors;
    const auto dumps = run.dumps();
    ASSERT_EQ(dumps.size(), 2u);
    EXPECT_FALSE(dumps[0]["showcase"]["shown"]) << "the settings panel is not covered by it";
    EXPECT_FALSE(dumps[0]["objects"]["Showcase"]);
    EXPECT_TRUE(dumps[1]["showcase"]["shown"]);
}

}  // namespace
