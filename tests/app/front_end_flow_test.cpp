// The front end through the real binary: from the main menu to a cargo level, the parking list's
// control choice, and lock images that stop a level button from being pressed.

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "support/dump_checks.h"
#include "support/mudhaul_process.h"

namespace {

// The truck settles on its springs in its first frames.
constexpr double kSettled = 0.05;

using nlohmann::json;

constexpr char kToMainMenu[] = "wait 8.6\n";  // splash, intro, and the menu's first frame

// A fresh data folder means no saved progress, so this run shows that level 1 is open without any
// pref line in the script. It goes through the menus by button presses instead of jumping to a
// scene.
TEST(FrontEndFlow, FirstRunFromTheMainMenuToCargoLevelOne) {
    TempFolder data;
    const RunResult run = runScript(data.path(), std::string(kToMainMenu) +
                                                     "press Play\n"
                                                     "press cargo\n"
                                                     "press Level01\n"
                                                     "wait 5\n"
                                                     "dump\n");
    ASSERT_EQ(run.exitCode, 0) << run.output << run.errors;
    const json dump = run.lastDump();
    EXPECT_EQ(dump["scene"], "GamePlay");
    EXPECT_EQ(dump["statics"]["LevelNo"], 1);
    EXPECT_EQ(dump["controlMode"], "SteeringWheel");
    EXPECT_EQ(dump["timeScale"], 1.0);
    EXPECT_EQ(dump["objects"]["Lvl1"], true);
    EXPECT_EQ(dump["objects"]["boxx"], true);
    // Only level 1's course and its own load may be active. Lvl10 shares its first four letters
    // with Lvl1, so a lookup that matched by prefix would show up here.
    for (const char* other : {"Lvl2", "Lvl10", "box", "barells", "wood", "tabels", "container"})
        EXPECT_EQ(dump["objects"][other], false) << other;
    // The position gets the settling tolerance because the springs move the truck after it is
    // placed; the rotation is held to the default tolerance of vec3Near.
    EXPECT_TRUE(vec3Near(dump["truck"]["pos"], {342.1306, 58.27952, -199.5818}, kSettled));
    EXPECT_TRUE(vec3Near(dump["truck"]["euler"], {0.0, 0.0, 0.0}));
}

// The first dump is taken right after the control is picked, while the list is still the current
// scene, and the second 5 seconds later, when the scene change has had its time. The first one
// therefore checks what was saved and the second where the game ended up.
TEST(FrontEndFlow, ParkingPickSavesTheControlAndTriesTheParkingScene) {
    TempFolder data;
    const RunResult run = runScript(data.path(),
                                    "scene ModeSelection\n"
                                    "press parking\n"
                                    "press Level01\n"
                                    "press Tilt\n"
                                    "dump\n"
                                    "wait 5\n"
                                    "dump\n");
    ASSERT_EQ(run.exitCode, 0) << run.output << run.errors;
    ASSERT_EQ(run.dumps().size(), 2u);
    const json chosen = run.dumps()[0];
    EXPECT_EQ(chosen["scene"], "LevelSelection2");
    // A dumped pref is an object with one entry keyed by its type, so these two checks fail on a
    // wrong type as well as on a wrong value: the number 1 stored as text would not match.
    EXPECT_EQ(chosen["prefs"]["Control"], json({{"text", "Tilt"}}));
    EXPECT_EQ(chosen["prefs"]["Numbers"], json({{"int", 1}}));
    EXPECT_EQ(chosen["statics"]["LevelsNo"], 1);
    EXPECT_EQ(chosen["objects"]["loading"], true);
    EXPECT_EQ(chosen["objects"]["ControlPanel"], false);

    const json after = run.lastDump();
    // Both outcomes are accepted, depending on whether the build holds the scene. Without it the
    // list must stay, and exactly one logged error must name the scene that could not be loaded.
    if (sceneInBuild("GamePlay2")) {
        EXPECT_EQ(after["scene"], "GamePlay2");
    } else {
        EXPECT_EQ(after["scene"], "LevelSelection2") << "a scene that is not in the build keeps the list";
        ASSERT_EQ(run.errorLogs().size(), 1u) << run.output;
        EXPECT_NE(run.errorLogs()[0].find("GamePlay2"), std::string::npos) << run.errorLogs()[0];
    }
}

// One button that a first run must refuse: the list scene to open, the button's name in the
// script, and the object expected to be active over it.
struct LockedLevel {
    const char* list;
    const char* level;
    const char* lock;  // the object that covers the button
};

// The lock objects are named differently in each list, so every row spells its own name out
// instead of deriving it from the level number.
const LockedLevel kLockedLevels[] = {
    {"LevelSelection", "Level02", "LockImage2"},
    {"LevelSelection", "Level10", "LockImage10"},
    {"LevelSelection2", "Level02", "lv2"},
    {"LevelSelection3", "Level05", "lvl5"},
};

// GoogleTest finds this through the parameter's namespace and prints, for example, "LevelSelection
// Level02" in a failure instead of the struct's raw bytes. It has to stay in the same namespace as
// LockedLevel.
void PrintTo(const LockedLevel& locked, std::ostream* out) { *out << locked.list << ' ' << locked.level; }

class FrontEndLockedLevel : public ::testing::TestWithParam<LockedLevel> {};

// The refused press is the last command. The dump comes before it, so the lock's state is already
// on record when the press ends the run with exit code 2.
TEST_P(FrontEndLockedLevel, OnAFirstRunPressingItIsAnError) {
    TempFolder data;
    const LockedLevel& locked = GetParam();
    const RunResult run =
        runScript(data.path(), std::string("scene ") + locked.list + "\nframes 1\ndump\npress " + locked.level + "\n");
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_EQ(run.lastDump()["objects"][locked.lock], true) << "the lock is shown";
    ASSERT_TRUE(run.error().has_value()) << run.output;
    EXPECT_NE(run.error()->find("is covered"), std::string::npos) << *run.error();
    // The message must also quote the script command that failed, such as "press Level02", which
    // ties the error to this press.
    EXPECT_NE(run.error()->find(std::string("press ") + locked.level), std::string::npos) << *run.error();
}

INSTANTIATE_TEST_SUITE_P(Lists, FrontEndLockedLevel, ::testing::ValuesIn(kLockedLevels),
                         [](const ::testing::TestParamInfo<LockedLevel>& param) {
                             // Test names may hold only letters, digits and underscores and must
                             // be unique. The list joined to the level, as in
                             // LevelSelection_Level02, meets both rules as long as no pair is
                             // repeated in the table.
                             return std::string(param.param.list) + "_" + param.param.level;
                         });

// This is the counterpart of the first locked row: the same button on the same list, but with the
// saved level count at 2, now starts its level.
TEST(FrontEndFlow, CargoProgressOpensTheLevelsButton) {
    TempFolder data;
    // Completing level 1 records level 2 as reached.
    const RunResult run = runScript(data.path(),
                                    "pref int levels 2\n"
                                    "scene LevelSelection\n"
                                    "frames 1\n"
                                    "press Level02\n"
                                    "wait 5\n"
                                    "dump\n");
    ASSERT_EQ(run.exitCode, 0) << run.output << run.errors;
    const json dump = run.lastDump();
    EXPECT_EQ(dump["scene"], "GamePlay");
    EXPECT_EQ(dump["statics"]["LevelNo"], 2);
    EXPECT_EQ(dump["objects"]["Lvl2"], true);
    EXPECT_EQ(dump["objects"]["tabels"], true);
    EXPECT_EQ(dump["render"]["fog"], true);
    EXPECT_TRUE(vec3Near(dump["truck"]["pos"], {176.8, 57.94, -925.33}, kSettled));
    EXPECT_TRUE(angleNear(dump["truck"]["euler"][1], 270.0));
}

}  // namespace
