// Best times on the timed levels through the real binary: a completion against the clock keeps
// the player's best under the level's own key, the complete panel tells it ("Best 00:16", "New
// best!" when beaten), and the level list shows it under the level's button while the clock is on.

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "support/mudhaul_process.h"

namespace {

using nlohmann::json;

struct BestCase {
    const char* name;
    const char* start;   // the lines that start level 1 of the mode
    const char* key;     // its saved best
    int savedBefore;     // 0: none yet
    bool beaten;         // a new best is kept and shown
};

// The clock preference is written before the list scene is loaded, so it is already set when the
// level is chosen. The closing wait puts the later script lines after the level's loading time.
const char* const kTimedCargo = "pref int Clock 1\nscene LevelSelection\npress Level01\nwait 5.1\n";
const char* const kTimedParking = "pref int Clock 1\nscene LevelSelection2\npress Level01\npress Button\nwait 5.1\n";

class BestTimes : public ::testing::TestWithParam<BestCase> {};

// The autopilot drives level 1 to its outcome, and the extra 1.5 s leave the complete panel time
// to appear before the single dump that is checked.
TEST_P(BestTimes, ACompletionKeepsTheBestAndTheCompletePanelTellsIt) {
    const BestCase& c = GetParam();
    TempFolder data;
    std::string script;
    // The old best is planted before the level starts. With 0 no line is written at all, so the
    // key is absent in that case, not present with the value 0.
    if (c.savedBefore > 0) script += "pref int " + std::string(c.key) + " " + std::to_string(c.savedBefore) + "\n";
    script += std::string(c.start) + "autopilot 80\nwait 1.5\ndump\n";
    const RunResult run = runScript(data.path(), script);
    ASSERT_EQ(run.exitCode, 0) << run.output << run.errors;
    const json dump = run.lastDump();
    ASSERT_EQ(dump["objects"]["CompletePanel"], true) << "the autopilot completes level 1";

    // The value is in hundredths of a second: 7999 is 79.99 s, just inside the 80 s given to the
    // autopilot, while 100 is 1 s, far below the 5 s that a kept new time must exceed here.
    const int saved = dump["prefs"][c.key]["int"].get<int>();
    if (c.beaten) {
        EXPECT_GT(saved, 500) << "hundredths of a second from the start to the completion";
        if (c.savedBefore > 0) {
            EXPECT_LT(saved, c.savedBefore);
        }
    } else {
        EXPECT_EQ(saved, c.savedBefore) << "a slower run keeps the saved best";
    }
    // Both divisions drop the remainder, so a time is cut to whole seconds and not rounded: 7999
    // gives 79 and then "Best 01:19". When the run was slower, the panel is expected to show the
    // saved best and not the time just driven.
    const int seconds = saved / 100;
    char expected[32];
    std::snprintf(expected, sizeof expected, "Best %02d:%02d", seconds / 60, seconds % 60);
    EXPECT_EQ(dump["ui"]["BestTime"]["text"], expected);
    EXPECT_EQ(dump["objects"]["NewBest"], c.beaten);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BestTimes,
    ::testing::Values(BestCase{"CargoFirst", kTimedCargo, "BestTimeCargo1", 0, true},
                      BestCase{"CargoBeaten", kTimedCargo, "BestTimeCargo1", 7999, true},
                      BestCase{"CargoNotBeaten", kTimedCargo, "BestTimeCargo1", 100, false},
                      BestCase{"ParkingFirst", kTimedParking, "BestTimeParking1", 0, true}),
    [](const auto& tested) { return std::string(tested.param.name); });

TEST(BestTimesList, ShowsEachBestUnderItsButtonWhileTheClockIsOnAndNothingOtherwise) {
    TempFolder data;
    const RunResult run = runScript(data.path(),
                                    "pref int BestTimeCargo3 6250\n"
                                    "pref int BestTimeParking10 12999\n"
                                    "pref int Clock 1\n"
                                    "scene LevelSelection\ndump\n"
                                    "scene LevelSelection2\ndump\n"
                                    "pref int Clock 0\n"
                                    "scene LevelSelection\ndump\n");
    ASSERT_EQ(run.exitCode, 0) << run.output << run.errors;
    const auto dumps = run.dumps();
    ASSERT_EQ(dumps.size(), 3u);
    EXPECT_EQ(dumps[0]["ui"]["BestTime3"]["text"], "Best 01:02");
    EXPECT_EQ(dumps[0]["ui"]["BestTime1"]["text"], "") << "no best yet";
    EXPECT_EQ(dumps[1]["ui"]["BestTime10"]["text"], "Best 02:09");
    EXPECT_EQ(dumps[1]["ui"]["BestTime3"]["text"], "") << "each mode keeps its own";
    EXPECT_EQ(dumps[2]["ui"]["BestTime3"]["text"], "") << "the untimed levels have no best time";
}

// The completion is checked as well as the missing key, because a run that never reached the goal
// would also leave no best time behind.
TEST(BestTimesList, AnUntimedCompletionKeepsNoBestTime) {
    TempFolder data;
    const RunResult run = runScript(data.path(), "scene LevelSelection\npress Level01\nwait 5.1\nautopilot 80\ndump\n");
    ASSERT_EQ(run.exitCode, 0) << run.output << run.errors;
    const json dump = run.lastDump();
    EXPECT_EQ(dump["statics"]["GamePlay"]["iscompleted"], true);
    EXPECT_FALSE(dump["prefs"].contains("BestTimeCargo1"));
}

}  // namespace
