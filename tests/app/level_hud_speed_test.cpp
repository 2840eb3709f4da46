// The speedometer on every level's HUD through the real binary: 0 and neutral at rest, the
// truck's own speed and a forward gear while driving, reverse and the speed unsigned while
// backing up.

#include <gtest/gtest.h>

#include <string>

#include "support/mudhaul_process.h"

namespace {

using nlohmann::json;

// Each row pairs a level scene with the script lines that reach it through its list. The test adds
// the same waits, drive commands and three dumps to every row, then compares the HUD texts in each
// dump with the truck's speed in that same dump.
struct StartedLevel {
    const char* scene;
    const char* start;  // from its list, as a player starts level 1
};

// The number in "42 km/h".
int shownKmh(const json& dump) {
    // For "42 km/h" the first space is at index 2, so the rest must be exactly " km/h", and stoi
    // then reads 42 and stops at that space.
    const std::string text = dump["ui"]["speedText"]["text"];
    EXPECT_EQ(text.substr(text.find(' ')), " km/h") << text;
    return std::stoi(text);
}

class LevelHudSpeed : public ::testing::TestWithParam<StartedLevel> {};

TEST_P(LevelHudSpeed, ShowsZeroAtRestTheTrucksSpeedDrivingAndReverseBackingUp) {
    TempFolder data;
    // The first 5.1 seconds cover the loading and one more lets the truck come to rest. Reverse
    // gets 4 seconds against 3 forward because the truck must first lose its forward speed.
    const RunResult run = runScript(data.path(), std::string(GetParam().start) +
                                                     "wait 5.1\nwait 1\ndump\n"
                                                     "drive 1 0\nwait 3\ndump\n"
                                                     "drive -1 0\nwait 4\ndump\n");
    ASSERT_EQ(run.exitCode, 0) << run.output << run.errors;
    const auto dumps = run.dumps();
    ASSERT_EQ(dumps.size(), 3u);
    EXPECT_EQ(dumps[0]["scene"], GetParam().scene);

    const json& rest = dumps[0];
    EXPECT_EQ(rest["objects"]["SpeedPanel"], true);
    EXPECT_EQ(rest["ui"]["speedText"]["text"], "0 km/h");
    EXPECT_EQ(rest["ui"]["gearText"]["text"], "N");

    const json& forward = dumps[1];
    // The dumped speed has no sign: the backing check below also expects more than 5, so only the
    // gear text tells the directions apart.
    const double forwardKmh = forward["truck"]["speedKmh"].get<double>();
    ASSERT_GT(forwardKmh, 5.0) << "the truck drove off";
    EXPECT_NEAR(shownKmh(forward), forwardKmh, 3.0) << "the shown speed is the truck's, give or take a frame";
    const std::string gear = forward["ui"]["gearText"]["text"];
    // With the length fixed at one, the string comparison is a plain character range: "3" passes,
    // while "N", "R" and "12" fail.
    EXPECT_TRUE(gear.size() == 1 && gear >= "1" && gear <= "5") << gear;

    const json& backing = dumps[2];
    const double backingKmh = backing["truck"]["speedKmh"].get<double>();
    ASSERT_GT(backingKmh, 5.0) << "the truck backed up";
    EXPECT_NEAR(shownKmh(backing), backingKmh, 3.0);
    EXPECT_EQ(backing["ui"]["gearText"]["text"], "R");
}

// Clock set to 1 makes the same list open its timed scene. The parking and stunt lists ask for the
// controls after the level, hence their extra press of Button.
INSTANTIATE_TEST_SUITE_P(
    LevelScenes, LevelHudSpeed,
    ::testing::Values(StartedLevel{"GamePlay", "scene LevelSelection\nframes 1\npress Level01\n"},
                      StartedLevel{"GamePlay1", "pref int Clock 1\nscene LevelSelection\nframes 1\npress Level01\n"},
                      StartedLevel{"GamePlay2", "scene LevelSelection2\nframes 1\npress Level01\npress Button\n"},
                      StartedLevel{"GamePlay22",
                                   "pref int Clock 1\nscene LevelSelection2\nframes 1\npress Level01\npress Button\n"},
                      StartedLevel{"GamePlay3", "scene LevelSelection3\nframes 1\npress Level01\npress Button\n"}),
    [](const auto& tested) { return std::string(tested.param.scene); });

}  // namespace
