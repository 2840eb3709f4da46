// The two timed controllers: the countdown they share, the time-out that fails the level, and
// what a time-out does once the level is already ending.

#include <gtest/gtest.h>

#include <string>

#include "platform/player_prefs.h"
#include "platform/time.h"
#include "play/level_controller_fixture.h"
#include "play/level_countdown.h"

namespace {

// The text form is five characters plus the terminator, well within the buffer. The result is
// copied into the returned string, so the local array may end with the function.
std::string formatted(int seconds) {
    char text[16];
    formatCountdown(seconds, text);
    return text;
}

TEST(LevelCountdownText, MinutesAndSecondsWithTheSecondsPadded) {
    const std::pair<int, const char*> cases[] = {{79, "01:19"}, {60, "01:00"}, {59, "00:59"}, {10, "00:10"},
                                                 {9, "00:09"},  {0, "00:00"},  {289, "04:49"}, {209, "03:29"}};
    for (const auto& [seconds, text] : cases) EXPECT_EQ(formatted(seconds), text) << seconds << " s";
}

struct TimedCase {
    Controller controller;
    int level;
    // The first text is one second below the limit, because the countdown takes its first second
    // as it starts: a limit of 80 shows 79 seconds, "01:19".
    int limit;
    const char* firstText;
};

class TimedLevel : public LevelControllerTest, public ::testing::WithParamInterface<TimedCase> {};

TEST_P(TimedLevel, CountsDownFromItsLimitThenFailsWithTimeOverEveryFrame) {
    const TimedCase c = GetParam();
    startLevel(c.controller, c.level);
    EXPECT_EQ(timerText(), c.firstText) << "written during start-up";

    // For a limit of 80 this runs 19.01 seconds, taking the text from 79 down to 60. The extra
    // 0.01 puts this and the later checks just after a tick instead of right on it.
    runFor(c.limit - 60 - 1 + 0.01);
    EXPECT_EQ(timerText(), "01:00");
    runFor(1.0);
    EXPECT_EQ(timerText(), "00:59");
    runFor(59.0);
    EXPECT_EQ(timerText(), "00:00");
    // "00:00" is shown for a full second before the level fails. The time-out belongs to the limit
    // itself, not to the moment the text reaches zero.
    EXPECT_FALSE(failedFlag(c.controller));
    EXPECT_EQ(logCount("Time Over"), 0u);

    runFor(1.0);  // the limit is reached
    EXPECT_TRUE(failedFlag(c.controller));
    // How many frames have passed since the time-out depends on where it fell in the run, so the
    // count is taken here and only its growth is checked exactly.
    const std::size_t overs = logCount("Time Over");
    EXPECT_GE(overs, 1u);
    frames(3);
    EXPECT_EQ(logCount("Time Over"), overs + 3) << "written in every frame from the time-out on";
    EXPECT_EQ(timerText(), "00:00");

    // The time-out only raises the flag. The usual failure sequence with its half-second wait
    // follows, and the three frames above are just 0.05 seconds of it.
    EXPECT_FALSE(active("FailPanel"));
    runFor(0.5);
    EXPECT_TRUE(active("FailPanel"));
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.001f);
    EXPECT_FALSE(active("CompletePanel"));
    EXPECT_EQ(PlayerPrefs::getInt("level1"), 0);
    EXPECT_EQ(PlayerPrefs::getInt("levels1"), 0);
}

INSTANTIATE_TEST_SUITE_P(Limits, TimedLevel,
                         ::testing::Values(TimedCase{Controller::GamePlay1, 1, 80, "01:19"},
                                           TimedCase{Controller::GamePlay1, 4, 119, "01:58"},
                                           TimedCase{Controller::GamePlay1, 10, 290, "04:49"},
                                           TimedCase{Controller::GamePlay22, 1, 80, "01:19"},
                                           TimedCase{Controller::GamePlay22, 8, 210, "03:29"}),
                         [](const auto& tested) {
                             // Controller and level together make each name unique, which the test
                             // framework requires, and use only letters and digits.
                             return std::string(controllerName(tested.param.controller)) + "Level" +
                                    std::to_string(tested.param.level);
                         });

class TimedControllers : public LevelControllerTest, public ::testing::WithParamInterface<Controller> {};

// Level 0 has no limit, so the time is up before the first text is written. The single "Time Over"
// line comes from the one frame startLevel runs.
TEST_P(TimedControllers, WithoutALevelTheCountdownEndsAtOnceAndTheFirstFrameFails) {
    startLevel(GetParam(), 0);
    EXPECT_EQ(timerText(), "") << "nothing is written when no time is left";
    EXPECT_TRUE(failedFlag(GetParam()));
    EXPECT_EQ(logCount("Time Over"), 1u);
    runFor(0.5);
    EXPECT_TRUE(active("FailPanel"));
}

TEST_P(TimedControllers, ATimeOutAfterTheCompletionStartsNothing) {
    startLevel(GetParam(), 1);
    // Leaves ten of level 1's 80 seconds, so the completion sequence can finish before the time
    // runs out.
    runFor(70.0);
    completedFlag(GetParam()) = true;
    frames(1);
    runFor(1.0);
    ASSERT_TRUE(active("CompletePanel"));
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.01f);

    // At 0.01 the remaining ten seconds of game time take a thousand seconds.
    runFor(1000.0);
    EXPECT_TRUE(failedFlag(GetParam()));
    EXPECT_GT(logCount("Time Over"), 0u);
    // The late time-out still raises the failure flag and writes its log line, but the completion
    // has already claimed the ending, so neither panel nor time scale changes.
    EXPECT_FALSE(active("FailPanel"));
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.01f);
}

TEST_P(TimedControllers, PausingForTenSecondsAdvancesTheCountdownATenthOfASecond) {
    startLevel(GetParam(), 1);
    // "01:01" is shown from second 18 to 19. At 18.85 the pause's 0.1 leads to 18.95, still the
    // same text, and the last 0.1 to 19.05, which shows "01:00". Without the pause's share it
    // would be only 18.95.
    runFor(18.85);
    ASSERT_EQ(timerText(), "01:01");
    run("Pause");
    runFor(10.0);  // 0.1 s of game time
    EXPECT_EQ(timerText(), "01:01");
    run("Resume");
    runFor(0.1);
    EXPECT_EQ(timerText(), "01:00") << "the pause moved the countdown on by its tenth of a second";
}

TEST_P(TimedControllers, TimeOutAndCompletionInOneFrameFailOnly) {
    startLevel(GetParam(), 1);
    // Stops just short of the 80 second limit, so the completion flag set next and the time-out
    // are both there when the controller decides.
    runFor(79.99);
    completedFlag(GetParam()) = true;
    runFor(0.02);
    // One second is at least as long as either wait, so a completion sequence started by mistake
    // would have shown its panel too.
    runFor(1.0);
    EXPECT_TRUE(active("FailPanel"));
    EXPECT_FALSE(active("CompletePanel"));
}

INSTANTIATE_TEST_SUITE_P(Both, TimedControllers, ::testing::Values(Controller::GamePlay1, Controller::GamePlay22),
                         [](const auto& tested) { return std::string(controllerName(tested.param)); });

}  // namespace
