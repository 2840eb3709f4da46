// The clock switch of the mode selection through the real binary: on, the cargo and parking
// lists start their timed levels with the countdown running; off, they start the untimed ones.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "support/mudhaul_process.h"

namespace {

using nlohmann::json;

TEST(TimedLevelsFlow, TheClockSwitchSendsBothListsToTheirTimedLevelsAndIsSaved) {
    TempFolder data;
    // The folder starts empty, so a single press of Clock takes the switch from off to on. Both
    // lists are then played in one run, which also shows that the switch outlives the change of
    // scenes.
    const RunResult on = runScript(data.path(),
                                   "scene ModeSelection\n"
                                   "press Clock\n"
                                   "dump\n"
                                   "press cargo\n"
                                   "press Level01\n"
                                   "wait 5.1\n"
                                   "dump\n"
                                   "scene ModeSelection\n"
                                   "press parking\n"
                                   "press Level01\n"
                                   "press Button\n"
                                   "wait 5.1\n"
                                   "dump\n");
    ASSERT_EQ(on.exitCode, 0) << on.output << on.errors;
    ASSERT_EQ(on.dumps().size(), 3u);
    const json switched = on.dumps()[0];
    EXPECT_EQ(switched["prefs"]["Clock"], json({{"int", 1}}));
    EXPECT_EQ(switched["ui"]["ClockLabel"]["text"], "Against the clock: On");

    const json cargo = on.dumps()[1];
    EXPECT_EQ(cargo["scene"], "GamePlay1");
    EXPECT_EQ(cargo["objects"]["Lvl1"], true);
    EXPECT_EQ(cargo["ui"]["timer"]["text"], "01:19") << "the countdown of level 1 has begun";

    const json parking = on.dumps()[2];
    // The timed scene has a name of its own, so reaching it is enough to tell that the parking
    // list chose the timed level.
    EXPECT_EQ(parking["scene"], "GamePlay22");
    EXPECT_EQ(parking["objects"]["Level1"], true);

    // A later run keeps the switch, and switching it off again gives the untimed levels.
    const RunResult off = runScript(data.path(),
                                    "scene ModeSelection\n"
                                    "dump\n"
                                    "press Clock\n"
                                    "press cargo\n"
                                    "press Level01\n"
                                    "wait 5.1\n"
                                    "dump\n");
    ASSERT_EQ(off.exitCode, 0) << off.output << off.errors;
    ASSERT_EQ(off.dumps().size(), 2u);
    // Taken before any press in this run, so the label can only reflect what the first run saved.
    EXPECT_EQ(off.dumps()[0]["ui"]["ClockLabel"]["text"], "Against the clock: On");
    EXPECT_EQ(off.dumps()[1]["scene"], "GamePlay");
    EXPECT_EQ(off.dumps()[1]["prefs"]["Clock"], json({{"int", 0}}));
}

// The cargo and parking lists say when they are played against the clock: their caption shows
// only with the switch on. The stunt list, never timed, has no caption at all.
struct CaptionCase {
    // The scene to load, also the first part of the test's name.
    const char* list;
    int clock;
    bool shown;
};

// Adds nothing to the base class; it only carries the parameter for the cases below.
class TimedListCaption : public ::testing::TestWithParam<CaptionCase> {};

TEST_P(TimedListCaption, ShowsOnlyWhileTheClockSwitchIsOn) {
    TempFolder data;
    // The preference is written before the scene loads, so the list's start-up already finds it.
    const RunResult run = runScript(data.path(), "pref int Clock " + std::to_string(GetParam().clock) +
                                                     "\nscene " + GetParam().list + "\nframes 1\ndump\n");
    ASSERT_EQ(run.exitCode, 0) << run.output << run.errors;
    ASSERT_EQ(run.dumps().size(), 1u);
    const json dump = run.dumps()[0];
    // Proves the list itself is up, so that a false caption means hidden rather than a list that
    // never appeared.
    EXPECT_EQ(dump["objects"]["levelsPanel"], true);
    EXPECT_EQ(dump["objects"]["ClockCaption"], GetParam().shown);
    EXPECT_EQ(dump["objects"]["ClockIcon"], GetParam().shown);
    // Checked in the cases with the switch off as well: a hidden caption still has its text.
    EXPECT_EQ(dump["ui"]["ClockCaptionText"]["text"], "Against the clock");
}

INSTANTIATE_TEST_SUITE_P(Lists, TimedListCaption,
                         ::testing::Values(CaptionCase{"LevelSelection", 1, true}, CaptionCase{"LevelSelection", 0, false},
                                           CaptionCase{"LevelSelection2", 1, true},
                                           CaptionCase{"LevelSelection2", 0, false}),
                         [](const auto& tested) {
                             // Each list appears twice and test names must be unique, hence the
                             // suffix: LevelSelection with clock 1 becomes LevelSelectionClockOn.
                             return std::string(tested.param.list) + (tested.param.clock ? "ClockOn" : "ClockOff");
                         });

// A plain test that does not use the fixture class. The parameterised cases run under the name
// Lists/TimedListCaption, so the shared suite name does not clash.
TEST(TimedListCaption, TheStuntListHasNone) {
    TempFolder data;
    const RunResult run = runScript(data.path(), "pref int Clock 1\nscene LevelSelection3\nframes 1\ndump\n");
    ASSERT_EQ(run.exitCode, 0) << run.output << run.errors;
    ASSERT_EQ(run.dumps().size(), 1u);
    // Looks for the name itself, since a caption that exists but is hidden would be listed as
    // false. The switch is on here, the one state in which a caption would show.
    EXPECT_FALSE(run.dumps()[0]["objects"].contains("ClockCaption"));
}

struct TimedLevel {
    const char* list;
    const char* pick;  // the parking list asks for the controls
    // Also the name under which the level's flags are found in the dump's statics.
    const char* scene;
    // The saved value that records the win; the two modes use different keys.
    const char* key;
};

class TimedLevelsPlayed : public ::testing::TestWithParam<TimedLevel> {
protected:
    // Builds the opening lines of a script; callers append their own commands directly, so it ends
    // with a newline. A pick that is not empty must end with one too. For the cargo list the pick
    // is empty and the script goes from "press Level01" straight to "wait 5.1".
    std::string startLevelOne() const {
        return std::string("pref int Clock 1\nscene ") + GetParam().list + "\npress Level01\n" + GetParam().pick +
               "wait 5.1\n";
    }
};

TEST_P(TimedLevelsPlayed, TheAutopilotWinsLevelOneThroughTheTimedControllersOwnFlag) {
    TempFolder data;
    const RunResult run = runScript(data.path(), startLevelOne() + "autopilot 80\nwait 1.5\ndump\n");
    ASSERT_EQ(run.exitCode, 0) << run.output << run.errors;
    const json dump = run.lastDump();
    EXPECT_EQ(dump["scene"], GetParam().scene);
    // The flags are read under the timed scene's own name, so a win noted by the untimed
    // controller would not pass.
    EXPECT_EQ(dump["statics"][GetParam().scene]["iscompleted"], true);
    EXPECT_EQ(dump["statics"][GetParam().scene]["isFailed"], false);
    EXPECT_EQ(dump["objects"]["CompletePanel"], true);
    EXPECT_EQ(dump["prefs"][GetParam().key], json({{"int", 1}}));
    const std::string left = dump["ui"]["timer"]["text"];
    // Comparing text works because minutes and seconds are both two digits wide: "00:57" sorts
    // before "01:19" just as it is the shorter time.
    EXPECT_LT(left, "01:19") << "the clock ran while the truck drove";
    EXPECT_GT(left, "00:00");
}

TEST_P(TimedLevelsPlayed, StandingStillTheClockRunsOutAndTheLevelFails) {
    TempFolder data;
    // The clock shows 01:19, or 79 seconds, when the opening script ends. After 79.5 more it reads
    // 00:00 but the level has not failed yet; another 1.2, making 80.7, takes it past the
    // time-out. The two dumps stand on either side of that moment.
    const RunResult run = runScript(data.path(), startLevelOne() + "wait 79.5\ndump\nwait 1.2\ndump\n");
    ASSERT_EQ(run.exitCode, 0) << run.output << run.errors;
    ASSERT_EQ(run.dumps().size(), 2u);
    EXPECT_EQ(run.dumps()[0]["ui"]["timer"]["text"], "00:00");
    EXPECT_EQ(run.dumps()[0]["objects"]["FailPanel"], false);
    const json failed = run.dumps()[1];
    EXPECT_EQ(failed["statics"][GetParam().scene]["isFailed"], true);
    EXPECT_EQ(failed["objects"]["FailPanel"], true);
    EXPECT_EQ(failed["timeScale"], 0.001);
    // The folder was new, so the key is missing altogether rather than holding 0.
    EXPECT_FALSE(failed["prefs"].contains(GetParam().key)) << "nothing is saved";
    const auto logs = run.logs();
    EXPECT_GT(std::count(logs.begin(), logs.end(), "Time Over"), 1) << "written every frame from the time-out";
}

// The scene names differ, so they serve as test names without a suffix. Only the parking list
// needs a pick, the button that answers its question about the controls.
INSTANTIATE_TEST_SUITE_P(Modes, TimedLevelsPlayed,
                         ::testing::Values(TimedLevel{"LevelSelection", "", "GamePlay1", "level1"},
                                           TimedLevel{"LevelSelection2", "press Button\n", "GamePlay22", "levels1"}),
                         [](const auto& tested) { return std::string(tested.param.scene); });

}  // namespace
