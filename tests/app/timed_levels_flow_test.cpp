// The clock switch of the mode selection through the real binary: on, the cargo and parking
// lists start their timed levels with the countdown running; off, they start the untimed ones.

#include <gtest/gtest.h>

#include <string>

#include "support/mudhaul_process.h"

namespace {

using nlohmann::json;

TEST(TimedLevelsFlow, TheClockSwitchSendsBothListsToTheirTimedLevelsAndIsSaved) {
    TempFolder data;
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
    EXPECT_EQ(off.dumps()[0]["ui"]["ClockLabel"]["text"], "Against the clock: On");
    EXPECT_EQ(off.dumps()[1]["scene"], "GamePlay");
    EXPECT_EQ(off.dumps()[1]["prefs"]["Clock"], json({{"int", 0}}));
}

}  // namespace
