// The cargo level through the real binary: pause with its ads, next level with its 3 s reload,
// home, putting the truck somewhere with teleport, and driving it with drive and autopilot.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "support/dump_checks.h"
#include "support/mudhaul_process.h"

namespace {

// The truck settles on its springs in its first frames.
constexpr double kSettled = 0.05;

using nlohmann::json;

// Cargo level N chosen from the list, with the progress "levels" showing it as reached.
std::string startCargoLevel(int level) {
    // The progress is set before the list is loaded, and one frame passes before the button is
    // pressed. The final 5 s are 300 frames at 60 a second, a figure the autopilot test counts on,
    // and the lines a test appends run after them.
    return "pref int levels " + std::to_string(level) +
           "\n"
           "scene LevelSelection\n"
           "frames 1\n"
           "press Level" +
           (level < 9 ? "0" : "") + std::to_string(level) +
           "\n"
           "wait 5\n";
}

// The dump before the pause is not checked for its own sake. Each dump's ad list holds the calls
// made since the dump before, as the third one shows by holding only the two hides, so the first
// dump clears away whatever was called on the way into the level.
TEST(CargoLevelFlow, PauseSlowsTimeShowsThePanelAndTheAdsInOrder) {
    TempFolder data;
    const RunResult run = runScript(data.path(), startCargoLevel(1) +
                                                     "dump\n"
                                                     "call Pause\n"
                                                     "dump\n"
                                                     "press Resume\n"
                                                     "dump\n");
    ASSERT_EQ(run.exitCode, 0) << run.output << run.errors;
    const auto dumps = run.dumps();
    ASSERT_EQ(dumps.size(), 3u);
    // Time is slowed to a hundredth and not stopped, so a script that waits during a pause still
    // moves the level on slightly.
    EXPECT_EQ(dumps[1]["timeScale"], 0.01);
    EXPECT_EQ(dumps[1]["objects"]["PausePanel"], true);
    EXPECT_EQ(dumps[1]["objects"]["_camera"], false);
    // Two JSON arrays are equal only if their elements match in order, so this checks the sequence
    // of the calls and that there are no others.
    EXPECT_EQ(dumps[1]["ads"], json({"showAdMobBannerTopLeft", "showAdMobBannerTopRight", "showAdmobInterstitial"}));

    EXPECT_EQ(dumps[2]["timeScale"], 1.0);
    EXPECT_EQ(dumps[2]["objects"]["PausePanel"], false);
    EXPECT_EQ(dumps[2]["objects"]["_camera"], true);
    EXPECT_EQ(dumps[2]["ads"], json({"bannerViewTopLeft.hide", "bannerViewTopRight.hide"}));
}

// The two waits straddle the delay: the second dump comes 2.9 s after Next and the third 3.1 s
// after it. A reload that came early would fail the second dump, and one that came late would fail
// the third.
TEST(CargoLevelFlow, NextFromLevelThreeReloadsThreeSecondsLaterWithLevelFour) {
    TempFolder data;
    const RunResult run = runScript(data.path(), startCargoLevel(3) +
                                                     "dump\n"
                                                     "call Next\n"
                                                     "wait 2.9\n"
                                                     "dump\n"
                                                     "wait 0.2\n"
                                                     "dump\n");
    ASSERT_EQ(run.exitCode, 0) << run.output << run.errors;
    const auto dumps = run.dumps();
    ASSERT_EQ(dumps.size(), 3u);
    EXPECT_EQ(dumps[0]["statics"]["LevelNo"], 3);
    EXPECT_EQ(dumps[0]["objects"]["Lvl3"], true);
    EXPECT_EQ(dumps[0]["objects"]["box"], true);

    const json pending = dumps[1];
    // The level number moves on as soon as Next is called, while the scene on show stays the old
    // one until the reload. Code that reads the number in between sees 4 with level 3's objects
    // still active.
    EXPECT_EQ(pending["statics"]["LevelNo"], 4);
    EXPECT_EQ(pending["objects"]["loadingPanel"], true);
    EXPECT_EQ(pending["objects"]["Lvl3"], true) << "still level 3 before the 3 s are up";

    const json reloaded = dumps[2];
    EXPECT_EQ(reloaded["scene"], "GamePlay");
    EXPECT_EQ(reloaded["objects"]["loadingPanel"], false);
    EXPECT_EQ(reloaded["objects"]["Lvl3"], false);
    EXPECT_EQ(reloaded["objects"]["Lvl4"], true);
    EXPECT_EQ(reloaded["objects"]["barells"], true);
    EXPECT_EQ(reloaded["render"]["fog"], true);
    // The new level has run for only about a tenth of a second here, so the truck may still be
    // moving on its springs, which is what the wider tolerance allows for.
    EXPECT_TRUE(vec3Near(reloaded["truck"]["pos"], {-375.6, 57.99, -160.43}, kSettled));
    EXPECT_TRUE(angleNear(reloaded["truck"]["euler"][1], 180.0));
}

TEST(CargoLevelFlow, HomeLoadsTheMainMenu) {
    TempFolder data;
    // The first dump follows Home with no frame in between and already names the menu. The time
    // scale is read only after one more frame, once the menu's start-up has had a chance to run.
    const RunResult run = runScript(data.path(), startCargoLevel(1) + "call Pause\ncall Home\ndump\nframes 1\ndump\n");
    ASSERT_EQ(run.exitCode, 0) << run.output << run.errors;
    ASSERT_EQ(run.dumps().size(), 2u);
    EXPECT_EQ(run.dumps()[0]["scene"], "MainMenu");
    EXPECT_EQ(run.dumps()[1]["timeScale"], 1.0) << "the menu's start-up undoes the pause";
}

// The position of a tagged object by name in a dump.
json taggedPosition(const json& dump, const std::string& tag, const std::string& name) {
    // The first object with the name wins, so the names under one tag need to be different for the
    // result to mean anything.
    for (const json& object : dump["tagged"][tag])
        if (object["name"] == name) return object["pos"];
    // A fatal assertion cannot be used in a function that returns a value, so this records a
    // failure and hands back null, and the caller's comparison then fails as well.
    ADD_FAILURE() << "no " << tag << " object " << name;
    return json();
}

// The four numbers are x, y, z and a heading in degrees. The heading of 90 is chosen to differ
// from the start's 0, so that the later checks can tell a heading that was kept from one that was
// reset.
TEST(CargoLevelFlow, TeleportToAPointTheGoalAndBackToTheStart) {
    TempFolder data;
    const RunResult run = runScript(data.path(), startCargoLevel(1) +
                                                     "teleport 10.5 60 -20 90\n"
                                                     "dump\n"
                                                     "teleport goal\n"
                                                     "dump\n"
                                                     "teleport start\n"
                                                     "dump\n");
    ASSERT_EQ(run.exitCode, 0) << run.output << run.errors;
    const auto dumps = run.dumps();
    ASSERT_EQ(dumps.size(), 3u);
    EXPECT_TRUE(vec3Near(dumps[0]["truck"]["pos"], {10.5, 60.0, -20.0}));
    EXPECT_TRUE(angleNear(dumps[0]["truck"]["euler"][1], 90.0));

    // The tag covers zones that are switched off too, so only an active one counts. The value
    // stays null when none is active, and the assertion below then ends the test before the
    // comparison.
    json goal;
    for (const json& zone : dumps[1]["tagged"]["parking"])
        if (zone["active"] == true) goal = zone["pos"];
    ASSERT_FALSE(goal.is_null()) << "level 1 has an active goal zone";
    // The positions are compared exactly, because the truck is put on the zone's own position and
    // no frame is run before the dump.
    EXPECT_EQ(dumps[1]["truck"]["pos"], goal);
    EXPECT_TRUE(angleNear(dumps[1]["truck"]["euler"][1], 90.0)) << "the goal keeps the heading";

    // The start restores the heading as well as the place: 90 from the first teleport is back to
    // 0.
    EXPECT_TRUE(vec3Near(dumps[2]["truck"]["pos"], {342.1306, 58.27952, -199.5818}, kSettled));
    EXPECT_TRUE(vec3Near(dumps[2]["truck"]["euler"], {0.0, 0.0, 0.0}));
}

// The bench's wettest scene: night, rain on a soaked ground, and the truck setting off in a ford
// with every wheel spraying.
TEST(CargoLevelFlow, NightRainAndTheFord) {
    TempFolder data;
    const RunResult run = runScript(data.path(), startCargoLevel(1) +
                                                     "weather night-rain\n"
                                                     "dump\n"
                                                     "teleport ford\n"
                                                     "dump\n"
                                                     "drive 1 0\n"
                                                     "frames 45\n"
                                                     "dump\n");
    ASSERT_EQ(run.exitCode, 0) << run.output << run.errors;
    const auto dumps = run.dumps();
    ASSERT_EQ(dumps.size(), 3u);
    const json& night = dumps[0]["render"];
    EXPECT_NEAR(night["exposure"].get<double>(), 0.45, 1e-4);
    EXPECT_LT(night["light"][0].get<double>(), 0.0) << "the sun's light is gone, as at nightfall in the cycle";
    EXPECT_EQ(night["raining"], true);
    EXPECT_EQ(night["wetness"], 1.0);

    const json& fords = dumps[1]["tagged"]["Water"];
    ASSERT_FALSE(fords.empty());
    // The script does not say which ford it wants, so a match with any one of them will do.
    EXPECT_TRUE(std::any_of(fords.begin(), fords.end(), [&](const json& ford) { return ford["pos"] == dumps[1]["truck"]["pos"]; }))
        << "the truck stands in the middle of a ford";
    // The dump is taken after 45 frames of throttle, which is three quarters of a second, so the
    // emitters have had time to build up more than ten particles each. All four wheels are
    // checked, since a single dry wheel would mean the truck is not fully in the water.
    for (const char* wheel : {"WheelFLSpray", "WheelFRSpray", "WheelRLSpray", "WheelRRSpray"}) {
        const json& spray = dumps[2]["particles"][wheel];
        EXPECT_GT(spray["count"].get<int>(), 10) << wheel;
        EXPECT_GT(spray["startSpeed"].get<double>(), 0.0) << wheel;
    }
    EXPECT_EQ(dumps[2]["render"]["raining"], true) << "the night's shower goes on";
}

// Putting the truck at the origin with heading 0 first makes each crate's world position equal to
// its offset from the truck. No wait or frames line stands between the two teleports, so physics
// does not shift the load and the second position can be worked out from the first.
TEST(CargoLevelFlow, TeleportTakesTheCargoOnTheTruckAlong) {
    TempFolder data;
    // Level 1's crates (boxx) stand near the world origin; the other groups' crates are hidden.
    const RunResult run = runScript(data.path(), startCargoLevel(1) +
                                                     "teleport 0 0 0 0\n"
                                                     "dump\n"
                                                     "teleport 100 5 0 90\n"
                                                     "dump\n");
    ASSERT_EQ(run.exitCode, 0) << run.output << run.errors;
    const json before = run.dumps()[0];
    const json after = run.dumps()[1];
    int carried = 0;
    for (const json& crate : before["tagged"]["Box"]) {
        const std::string name = crate["name"];
        const json moved = taggedPosition(after, "Box", name);
        // Crates that are switched off must not move at all, so they are compared exactly and are
        // not counted as carried.
        if (crate["active"] == false) {
            EXPECT_EQ(moved, crate["pos"]) << name << " is not on the truck";
            continue;
        }
        // Heading 90 turns the offset from the truck by 90 degrees about y: (x, y, z) -> (z, y, -x).
        const double x = crate["pos"][0], y = crate["pos"][1], z = crate["pos"][2];
        // A crate at (1, 2, 3) in the first dump should be at (103, 7, -1) in the second: the
        // turned offset is (3, 2, -1), and the truck's new place (100, 5, 0) is added to it.
        EXPECT_TRUE(vec3Near(moved, {100.0 + z, 5.0 + y, -x}, 1e-3)) << name;
        ++carried;
    }
    // Without this count the test would pass even if no crate were active, since the loop would
    // then have checked nothing but the ones left behind.
    EXPECT_GT(carried, 0) << "boxx is active in level 1";
}

// The throttle is given once and followed by two waits, so the speed can still be rising at the
// second dump only if the value outlasts the script line that set it. The next drive line replaces
// it.
TEST(CargoLevelFlow, DriveHoldsThePedalsAndSteeringUntilTheNextDrive) {
    TempFolder data;
    const RunResult run = runScript(data.path(), startCargoLevel(1) +
                                                     "drive 1 0\n"
                                                     "wait 1\n"
                                                     "dump\n"
                                                     "wait 1\n"
                                                     "dump\n"
                                                     "drive -1 0\n"
                                                     "wait 1\n"
                                                     "dump\n");
    ASSERT_EQ(run.exitCode, 0) << run.output << run.errors;
    const auto dumps = run.dumps();
    ASSERT_EQ(dumps.size(), 3u);
    const double first = dumps[0]["truck"]["speedKmh"], second = dumps[1]["truck"]["speedKmh"],
                 braked = dumps[2]["truck"]["speedKmh"];
    EXPECT_GT(first, 3.0);
    EXPECT_GT(second, first) << "the throttle stays down between the lines";
    // The margin of 5 km/h is there so that simply letting the truck roll for a moment is less
    // likely to pass for braking.
    EXPECT_LT(braked, second - 5.0) << "a negative throttle brakes";
    // Level 1 starts facing +z.
    EXPECT_GT(double(dumps[1]["truck"]["pos"][2]), double(dumps[0]["truck"]["pos"][2]) + 1.0);
    // A positive wheel speed means rolling forwards, so the sign is checked here along with the
    // contact with the ground.
    for (const json& wheel : dumps[1]["truck"]["wheels"]) {
        EXPECT_EQ(wheel["grounded"], true) << wheel["name"];
        EXPECT_GT(double(wheel["rpm"]), 10.0) << wheel["name"] << " rolls forward";
    }
}

TEST(CargoLevelFlow, AutopilotDrivesIntoTheGoalAndWinsLevelOne) {
    TempFolder data;
    // The dump is taken at the outcome, and the 2 s after it let the completion sequence run on.
    // The log line looked for at the end may come in that time, so it is sought in the whole run's
    // logs and not in the dump.
    const RunResult run = runScript(data.path(), startCargoLevel(1) + "autopilot 90\ndump\nwait 2\n");
    ASSERT_EQ(run.exitCode, 0) << run.output << run.errors;
    const json dump = run.lastDump();
    EXPECT_EQ(dump["statics"]["GamePlay"]["iscompleted"], true);
    EXPECT_EQ(dump["statics"]["GamePlay"]["isFailed"], false);
    EXPECT_EQ(dump["statics"]["NoIdea"], true) << "it stands in the goal zone";
    EXPECT_EQ(dump["truck"]["drag"], 9.0) << "the goal zone's drag";
    EXPECT_EQ(dump["ui"]["healthbar"]["fill"], 1.0);
    // The limit is 300 frames for the wait in the start script plus 85 s at 60 frames, 5400 in
    // all. An autopilot that used its full 90 s would end at 5700 or later.
    EXPECT_LT(double(dump["frame"]), 300 + 85 * 60) << "it ends at the outcome, not after 90 s";
    const auto logs = run.logs();
    EXPECT_NE(std::find(logs.begin(), logs.end(), "unlock"), logs.end()) << "the completion is acted on";
}

// The truck is moving when it is teleported, so speed carried over would show. The throttle is put
// back to 0 before any frame runs, because the earlier drive would otherwise still be held and
// push the truck away from the start.
TEST(CargoLevelFlow, TeleportLeavesTheTruckAndItsCargoAtRest) {
    TempFolder data;
    const RunResult run = runScript(data.path(), startCargoLevel(1) +
                                                     "drive 1 0\n"
                                                     "wait 2\n"
                                                     "teleport start\n"
                                                     "drive 0 0\n"
                                                     "frames 3\n"
                                                     "dump\n"
                                                     "wait 2\n"
                                                     "dump\n");
    ASSERT_EQ(run.exitCode, 0) << run.output << run.errors;
    const auto dumps = run.dumps();
    ASSERT_EQ(dumps.size(), 2u);
    EXPECT_LT(double(dumps[0]["truck"]["speedKmh"]), 1.0);
    EXPECT_TRUE(vec3Near(dumps[1]["truck"]["pos"], {342.1306, 58.27952, -199.5818}, kSettled)) << "and stays";
    EXPECT_EQ(dumps[1]["statics"]["GamePlay"]["isFailed"], false) << "no load fell off";
    // The truck's own position is at a height of about 58.28, so a crate above 59 is at least 0.7
    // m higher than that. One that had dropped off the side would be expected to end up lower.
    for (const json& crate : dumps[1]["tagged"]["Box"]) {
        if (crate["active"] == false) continue;
        EXPECT_GT(double(crate["pos"][1]), 59.0) << crate["name"] << " is still on the bed";
    }
}

}  // namespace
