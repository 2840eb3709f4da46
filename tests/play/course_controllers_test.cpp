// The parking, timed parking, stunt and timed cargo controllers on small fixture scenes: the
// level set-up from their tables, the control text, the outcome sequences with their waits and
// keys, Next's bounds, pausing, the stunt sky and the music switch.

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

#include "front/LevelSelection3.h"
#include "front/MainMenu.h"
#include "platform/player_prefs.h"
#include "platform/scene.h"
#include "platform/scenes.h"
#include "platform/time.h"
#include "platform/vehicle.h"
#include "play/GamePlay3.h"
#include "play/level_controller_fixture.h"

namespace {

using C = Controller;

// One row of a controller's level table as it should appear in the scene: the root switched on,
// the truck's place and heading, and the cargo group shown.
struct SetUpCase {
    Controller controller;
    int level;
    const char* root;
    Vec3 position;
    float heading;
    const char* cargo;  // the one cargo group switched on, or none
};

class CourseSetUp : public LevelControllerTest, public ::testing::WithParamInterface<SetUpCase> {};

TEST_P(CourseSetUp, TheRowsRootTruckAndCargo) {
    const SetUpCase& c = GetParam();
    startLevel(c.controller, c.level);
    EXPECT_TRUE(active(c.root));
    const Vec3 at = object("Truck").transform().position();
    EXPECT_EQ(at, c.position) << "positions are exact";
    const Vec3 euler = object("Truck").transform().eulerAngles();
    // Compares headings modulo a full turn, because the same direction may be read back as -90 or
    // 270. With a heading of -90 and a reading of 270 the sum is 270 + 90 + 720 = 1080, which
    // leaves 0; the 720 keeps the operand positive.
    EXPECT_NEAR(std::fmod(euler.y - c.heading + 720.0f, 360.0f), 0.0f, 1e-3f);
    EXPECT_NEAR(euler.x, 0.0f, 1e-3f);
    // Groups the scene lacks are skipped. For those present, a null cargo expects them all off,
    // and the null test comes first because a string cannot be built from a null pointer.
    for (const char* group : {"box", "boxx", "container", "tabels"})
        if (scene().find(group)) {
            EXPECT_EQ(active(group), c.cargo && std::string(group) == c.cargo) << group;
        }
    int activeRoots = 0;
    // Counts objects whose name starts with "Level", which takes in the "Levels5" style of the
    // stunt scene too. Together with the check that the row's root is active, a count of one means
    // no other level was left on.
    scene().forEachObject([&](GameObject& o) { activeRoots += o.name().rfind("Level", 0) == 0 && o.activeSelf(); });
    EXPECT_EQ(activeRoots, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, CourseSetUp,
    ::testing::Values(SetUpCase{C::GamePlay2, 3, "Level3", {221.2597f, 58.0f, -84.7597f}, 270.0f, "tabels"},
                      SetUpCase{C::GamePlay2, 4, "Level4", {120.4f, 58.0f, -142.9f}, 270.0f, "box"},
                      SetUpCase{C::GamePlay2, 7, "Level7", {198.54f, 58.0f, -237.71f}, -90.0f, "container"},
                      SetUpCase{C::GamePlay22, 10, "Level10", {-44.21f, 57.97f, -46.79f}, 90.0f, "boxx"},
                      SetUpCase{C::GamePlay3, 5, "Levels5", {-57262.87f, 47684.12f, 2380.63f}, 90.0f, nullptr},
                      SetUpCase{C::GamePlay3, 9, "Levels9", {48.27f, 57.97f, -66.1f}, 180.0f, nullptr}),
    [](const auto& tested) {
        // The word between the two numbers keeps the names distinct, as in GamePlay2Level3 and
        // GamePlay22Level10. Test names must be unique and free of punctuation.
        return std::string(controllerName(tested.param.controller)) + "Level" + std::to_string(tested.param.level);
    });

class CourseControllers : public LevelControllerTest, public ::testing::WithParamInterface<Controller> {};

TEST_P(CourseControllers, WithoutALevelNothingIsSetUpAndTheTruckStays) {
    // Level 0 stands for no choice made: no row applies, so the truck keeps the fixture's starting
    // place and the level objects stay off.
    startLevel(GetParam(), 0);
    EXPECT_EQ(object("Truck").transform().position(), kFixtureStart);
    scene().forEachObject([](GameObject& o) {
        if (o.name().rfind("Level", 0) == 0 || o.name().rfind("Lvl", 0) == 0) {
            EXPECT_FALSE(o.activeSelf()) << o.name();
        }
    });
    EXPECT_TRUE(active("music")) << "the rest of start-up runs";
}

// Four saved texts are tried in one test. "Wheel" is a text the controllers do not know: it falls
// back to the touch screen and logs nothing, unlike "Button", which picks the same mode but logs
// its line.
TEST_P(CourseControllers, TheSavedControlTextChoosesTheMode) {
    struct Case {
        const char* saved;
        ControlMode mode;
        const char* line;
    };
    for (const Case& c : {Case{"Tilt", ControlMode::Gyro, "tilt"}, Case{"Steering", ControlMode::SteeringWheel, "steering"},
                          Case{"Button", ControlMode::TouchScreen, "butten"}, Case{"Wheel", ControlMode::TouchScreen, ""}}) {
        PlayerPrefs::setString("Control", c.saved);
        // The counts are taken before the start and subtracted afterwards, so lines from the
        // earlier passes of this loop do not count towards this one.
        const std::size_t before = logCount("tilt") + logCount("steering") + logCount("butten");
        startLevel(GetParam(), 1);
        EXPECT_EQ(currentControlMode(), c.mode) << c.saved;
        const std::size_t lines = logCount("tilt") + logCount("steering") + logCount("butten") - before;
        // An empty expected line means none of the three may appear; otherwise exactly one may,
        // which rules out two modes being chosen in one start.
        EXPECT_EQ(lines, *c.line ? 1u : 0u) << c.saved;
        if (*c.line) {
            EXPECT_GE(logCount(c.line), 1u) << c.saved;
        }
    }
}

TEST_P(CourseControllers, MusicFollowsTheMainMenusSwitch) {
    // The switch is set before the scene starts because start-up is where the music object is
    // turned on or off. The second half starts the level afresh and does not expect a running one
    // to follow the change.
    MainMenu::musicCheck = false;
    startLevel(GetParam(), 2);
    EXPECT_FALSE(active("music"));
    MainMenu::musicCheck = true;
    startLevel(GetParam(), 2);
    EXPECT_TRUE(active("music"));
}

TEST_P(CourseControllers, FailureShowsTheFailPanelHalfASecondLaterAndSavesNothing) {
    startLevel(GetParam(), 3);
    failedFlag(GetParam()) = true;
    // One frame lets the controller notice the flag and begin its sequence. The two runs that
    // follow bracket the half second: nothing at about 0.45 s, the panel by about 0.55 s.
    frames(1);
    runFor(0.45);
    EXPECT_FALSE(active("FailPanel"));
    runFor(0.1);
    EXPECT_TRUE(active("FailPanel"));
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.001f);
    // The modes save under different keys, so all three spellings for level 3 are checked
    // whichever controller is running.
    for (const char* key : {"level3", "levels3", "levelss3"}) EXPECT_EQ(PlayerPrefs::getInt(key), 0) << key;
}

// Failure wins when both outcomes arrive before the controller's next update. Neither the complete
// panel nor a saved key may follow, so a load lost on the finish line does not open a level.
TEST_P(CourseControllers, BothFlagsInOneFrameFailOnly) {
    startLevel(GetParam(), 3);
    failedFlag(GetParam()) = true;
    completedFlag(GetParam()) = true;
    // Longer than the longest completion wait listed in this file, four seconds, so a completion
    // sequence started by mistake would have time to show its panel.
    runFor(6.0);
    EXPECT_TRUE(active("FailPanel"));
    EXPECT_FALSE(active("CompletePanel"));
    for (const char* key : {"level3", "levels3", "levelss3"}) EXPECT_EQ(PlayerPrefs::getInt(key), 0) << key;
}

TEST_P(CourseControllers, PauseWorksWhilePlayingAndNotOnceTheLevelIsEnding) {
    startLevel(GetParam(), 2);
    run("Pause");
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.01f);
    EXPECT_TRUE(active("PausePanel"));
    run("Resume");
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
    EXPECT_FALSE(active("PausePanel"));

    // From here Pause is tried at two moments: during the wait, when time still runs at 1.0, and
    // after the fail panel has set it to 0.001. A pause that got through would show as 0.01 in
    // either case.
    failedFlag(GetParam()) = true;
    frames(1);
    run("Pause");
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f) << "the fail sequence has begun";
    EXPECT_FALSE(active("PausePanel"));
    runFor(0.6);
    run("Pause");
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.001f);
    EXPECT_FALSE(active("PausePanel"));
}

INSTANTIATE_TEST_SUITE_P(All, CourseControllers,
                         ::testing::Values(C::GamePlay1, C::GamePlay2, C::GamePlay22, C::GamePlay3),
                         [](const auto& tested) { return std::string(controllerName(tested.param)); });

// What finishing a level should save and how long its panel takes. A null key marks the tenth
// parking and stunt levels, for which nothing is expected to be saved.
struct CompletionCase {
    Controller controller;
    int level;
    double wait;       // seconds before the complete panel
    const char* key;   // saved when the sequence starts, or none
};

class Completion : public LevelControllerTest, public ::testing::WithParamInterface<CompletionCase> {};

TEST_P(Completion, SavesItsKeyThenShowsThePanelAfterItsWait) {
    const CompletionCase& c = GetParam();
    startLevel(c.controller, c.level);
    completedFlag(c.controller) = true;
    // The key is checked after a single frame, well before the panel, since the save belongs to
    // the start of the sequence and must survive a player leaving during the wait.
    frames(1);
    if (c.key) {
        EXPECT_EQ(PlayerPrefs::getInt(c.key), 1) << c.key;
    }
    // Checked for all rows, so the level 10 rows prove that no key is written. The cargo key
    // "level10" is left out because cargo does save its tenth level.
    for (const char* key : {"levels10", "levelss10"}) EXPECT_EQ(PlayerPrefs::getInt(key), 0);
    // The wait is bracketed by a tenth of a second on both sides: for the four second stunt wait
    // the panel must be absent at about 3.9 s and present at about 4.1 s.
    runFor(c.wait - 0.1);
    EXPECT_FALSE(active("CompletePanel"));
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f) << "the level runs on during the wait";
    EXPECT_EQ(logCount("spray"), 0u);
    runFor(0.2);
    EXPECT_TRUE(active("CompletePanel"));
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.01f);
    // The "spray" line belongs to the stunt controller and comes with the panel, not with the
    // goal, which is why it was still absent before the second run.
    EXPECT_EQ(logCount("spray"), c.controller == C::GamePlay3 ? 1u : 0u);
    EXPECT_FALSE(active("FailPanel"));
}

INSTANTIATE_TEST_SUITE_P(Sequences, Completion,
                         ::testing::Values(CompletionCase{C::GamePlay2, 3, 0.5, "levels3"},
                                           CompletionCase{C::GamePlay2, 10, 0.5, nullptr},
                                           CompletionCase{C::GamePlay22, 9, 0.5, "levels9"},
                                           CompletionCase{C::GamePlay3, 8, 4.0, "levelss8"},
                                           CompletionCase{C::GamePlay3, 10, 4.0, nullptr},
                                           CompletionCase{C::GamePlay1, 5, 1.0, "level5"}),
                         [](const auto& tested) {
                             return std::string(controllerName(tested.param.controller)) + "Level" +
                                    std::to_string(tested.param.level);
                         });

// What Next should do from a given level. With a null list the same scene must load again one
// level higher; otherwise the named list must load and the level number must stay as it was.
struct NextCase {
    Controller controller;
    int level;
    const char* list;  // the level list loaded, or none: the scene reloads with the next level
};

class NextBound : public LevelControllerTest, public ::testing::WithParamInterface<NextCase> {};

TEST_P(NextBound, PlaysTheNextLevelUpToTheBoundThenReturnsToTheList) {
    const NextCase& c = GetParam();
    startLevel(c.controller, c.level);
    completedFlag(c.controller) = true;
    // Outlasts the longest wait, so Next is used with the complete panel open and time slowed to
    // 0.01.
    runFor(5.0);
    run("Next");
    // The load asked for by Next takes effect in the following frame, so the scene's name is read
    // after it.
    frames(1);
    if (c.list) {
        EXPECT_EQ(scene().name(), c.list);
        EXPECT_EQ(levelNumber(c.controller), c.level);
    } else {
        EXPECT_EQ(scene().name(), controllerName(c.controller)) << "reloaded at once";
        EXPECT_EQ(levelNumber(c.controller), c.level + 1);
        // Normal speed must return with the new level; a scale left over from the panel would make
        // the next level crawl.
        EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
        EXPECT_FALSE(active("CompletePanel"));
    }
}

// Pairs of rows sit on either side of each bound. Cargo and parking go from 9 to 10 and stop at
// 10; stunt goes from 7 to 8 and returns to its list from 8 onwards, so level 9 is tried as well.
INSTANTIATE_TEST_SUITE_P(Bounds, NextBound,
                         ::testing::Values(NextCase{C::GamePlay1, 9, nullptr}, NextCase{C::GamePlay1, 10, "LevelSelection"},
                                           NextCase{C::GamePlay2, 9, nullptr}, NextCase{C::GamePlay2, 10, "LevelSelection2"},
                                           NextCase{C::GamePlay22, 9, nullptr},
                                           NextCase{C::GamePlay22, 10, "LevelSelection2"},
                                           NextCase{C::GamePlay3, 7, nullptr}, NextCase{C::GamePlay3, 8, "LevelSelection3"},
                                           NextCase{C::GamePlay3, 9, "LevelSelection3"}),
                         [](const auto& tested) {
                             return std::string(controllerName(tested.param.controller)) + "Level" +
                                    std::to_string(tested.param.level);
                         });

// Both parking controllers share one level list, while cargo and stunt have their own. Replay and
// Restart load the running scene again, so the name expected there is the scene's own.
TEST_F(LevelControllerTest, LeavingOperationsLoadTheirScenes) {
    struct Case {
        Controller controller;
        const char* operation;
        const char* scene;
    };
    for (const Case& c : {Case{C::GamePlay2, "Levels", "LevelSelection2"}, Case{C::GamePlay22, "Levels", "LevelSelection2"},
                          Case{C::GamePlay3, "Levels", "LevelSelection3"}, Case{C::GamePlay1, "Levels", "LevelSelection"},
                          Case{C::GamePlay3, "Home", "MainMenu"}, Case{C::GamePlay2, "Replay", "GamePlay2"},
                          Case{C::GamePlay3, "Restart", "GamePlay3"}, Case{C::GamePlay1, "Restart", "GamePlay1"}}) {
        startLevel(c.controller, 4);
        run(c.operation);
        frames(1);
        EXPECT_EQ(scene().name(), c.scene) << controllerName(c.controller) << " " << c.operation;
    }
}

TEST_F(LevelControllerTest, StuntSkyIsDrawnEveryStartAndUsedOnLevelsOneToFour) {
    std::set<std::string> skies;
    for (int attempt = 0; attempt < 40; ++attempt) {
        // Runs through levels 1 to 4 in turn, ten starts each.
        startLevel(C::GamePlay3, 1 + attempt % 4);
        // The range is asserted before the number is used as an index into the four letters below.
        ASSERT_GE(GamePlay3::rendomnmbr, 0);
        ASSERT_LE(GamePlay3::rendomnmbr, 3);
        const std::string sky = scene().renderSettings().skybox;
        // Builds the expected name from the drawn index: 2 picks 'C', and "Sky" put in front gives
        // "SkyC".
        EXPECT_EQ(sky, std::string(1, "ABCD"[GamePlay3::rendomnmbr]).insert(0, "Sky"));
        skies.insert(sky);
    }
    // With even, independent draws the chance of missing any one sky in 40 starts is about 4 in
    // 100,000, so the check is random in principle but steady in practice.
    EXPECT_EQ(skies.size(), 4u) << "over many starts every sky occurs";

    std::set<int> drawn;
    for (int attempt = 0; attempt < 40; ++attempt) {
        startLevel(C::GamePlay3, 5);
        // The index is collected although the sky ignores it: the draw happens before the level
        // decides whether to use it, and more than one value shows it is not fixed.
        drawn.insert(GamePlay3::rendomnmbr);
        EXPECT_EQ(scene().renderSettings().skybox, "SceneSky") << "level 5 keeps the scene's sky";
    }
    EXPECT_GT(drawn.size(), 1u) << "a sky index is still drawn on level 5";
}

}  // namespace
