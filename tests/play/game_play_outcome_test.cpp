// GamePlay's per-frame step: the progress bar, the one-shot latch and the completion keys.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/player_prefs.h"
#include "platform/time.h"
#include "play/Detection.h"
#include "play/GamePlay.h"
#include "play/cargo_level_fixture.h"

namespace {

using GamePlayOutcome = CargoLevelTest;

// Tests compare the whole list of keys, so a key saved by mistake fails them as surely as a
// missing one.
std::vector<std::string> savedKeys(const engine::PrefsStore& store) {
    std::vector<std::string> keys;
    for (const auto& [key, value] : store.entries()) keys.push_back(key);
    return keys;
}

// The bar gains 0.2 for each second in the zone and is full after five: 3 s give 0.6, the 2 s
// outside add nothing, and 2 s more give 1.0.
TEST_F(GamePlayOutcome, BarAddsUpTimeInTheZoneOverSeveralVisits) {
    startLevel(1);
    // Set after the level has started, because the starting truck clears the flag.
    Detection::NoIdea = true;
    runFor(3.0);
    EXPECT_NEAR(bar(), 0.6f, 1e-4f);
    EXPECT_TRUE(active("parkingimage"));

    Detection::NoIdea = false;
    runFor(2.0);
    EXPECT_NEAR(bar(), 0.6f, 1e-4f) << "the bar must not drain outside the zone";
    EXPECT_TRUE(active("parkingimage")) << "the marker stays once shown";
    EXPECT_FALSE(GamePlay::iscompleted);

    Detection::NoIdea = true;
    runFor(2.0);
    EXPECT_NEAR(bar(), 1.0f, 1e-5f);
    // Summed frame times land a hair under 1 after exactly 5 s; the clamp makes it exact a frame on.
    if (bar() < 1.0f) frames(1);
    ASSERT_EQ(bar(), 1.0f) << "a full bar is held at exactly 1";
    EXPECT_TRUE(GamePlay::iscompleted);
    EXPECT_EQ(PlayerPrefs::getInt("level1"), 0) << "the completion is acted on in the frame after";
    EXPECT_EQ(logCount("unlock"), 0u);

    // The controller saw the full bar in the last frame; this one saves the key and logs the
    // unlock.
    frames(1);
    EXPECT_EQ(PlayerPrefs::getInt("level1"), 1);
    EXPECT_EQ(logCount("unlock"), 1u);
    runFor(3.0);
    EXPECT_EQ(bar(), 1.0f);
    EXPECT_EQ(logCount("unlock"), 1u) << "a completion is acted on once";
}

// Here the flag is raised before the start. Had it survived, the one second that follows would
// have filled the bar to 0.2 and shown the marker.
TEST_F(GamePlayOutcome, StaleGoalFlagFromAnEarlierLevelIsClearedWhenTheTruckStarts) {
    Detection::NoIdea = true;
    startLevel(2);
    runFor(1.0);
    EXPECT_FALSE(Detection::NoIdea);
    EXPECT_EQ(bar(), 0.0f);
    EXPECT_FALSE(active("parkingimage"));
}

class GamePlayLatch : public CargoLevelTest, public ::testing::WithParamInterface<int> {};

// Both flags are raised before the same frame, so the result depends on which one the controller
// looks at first. The failure must win and use up the latch, leaving no trace of the completion.
TEST_P(GamePlayLatch, FailureAndCompletionInOneFrameStartOnlyTheFailure) {
    startLevel(GetParam());
    GamePlay::isFailed = true;
    GamePlay::iscompleted = true;
    frames(1);
    EXPECT_TRUE(savedKeys(*prefs).empty()) << "no completion key may be saved";
    EXPECT_EQ(logCount("unlock"), 0u);

    runFor(0.6);
    EXPECT_TRUE(active("FailPanel"));
    // At this scale the 2 s below would be 0.002 s of game time, too short for a delayed
    // completion to show itself.
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.001f);
    // Game time back at full speed, so that a stray GameCompleted would reach its panel.
    Time::setTimeScale(1.0f);
    runFor(2.0);
    EXPECT_FALSE(active("CompletePanel")) << "GameCompleted must never run";
    EXPECT_TRUE(savedKeys(*prefs).empty());
}

// Level 1 logs an unlock when completed and level 5 does not, so both kinds of completion are
// shown to be held back.
INSTANTIATE_TEST_SUITE_P(Levels, GamePlayLatch, ::testing::Values(1, 5));

// The key must be the only one saved; the unlock lines are counted separately, because most levels
// here save a key without logging any.
struct CompletionKeyCase {
    int levelNo;
    const char* key;
    std::size_t unlockLines;
};

class GamePlayCompletionKey : public CargoLevelTest, public ::testing::WithParamInterface<CompletionKeyCase> {};

TEST_P(GamePlayCompletionKey, IsSavedInTheFrameTheCompletionIsActedOn) {
    const CompletionKeyCase c = GetParam();
    startLevel(c.levelNo);
    GamePlay::iscompleted = true;
    frames(1);
    EXPECT_EQ(savedKeys(*prefs), std::vector<std::string>{c.key});
    EXPECT_EQ(PlayerPrefs::getInt(c.key), 1);
    EXPECT_EQ(logCount("unlock"), c.unlockLines);

    // Long enough for the complete panel to come up, and the keys and log are compared again
    // because that later step must add nothing to them.
    runFor(1.1);
    EXPECT_TRUE(active("CompletePanel"));
    EXPECT_EQ(savedKeys(*prefs), std::vector<std::string>{c.key}) << "nothing else is saved";
    EXPECT_EQ(logCount("unlock"), c.unlockLines);
}

INSTANTIATE_TEST_SUITE_P(Levels, GamePlayCompletionKey,
                         ::testing::Values(CompletionKeyCase{1, "level1", 1}, CompletionKeyCase{5, "level5", 0},
                                           CompletionKeyCase{10, "level10", 0}));

// The reverse of the latch test: the completion has already been acted on, so a failure flag
// raised afterwards finds the latch used up.
TEST_F(GamePlayOutcome, CargoFallingAfterTheLevelIsCompleteChangesNothing) {
    startLevel(4);
    GamePlay::iscompleted = true;
    runFor(1.2);
    ASSERT_TRUE(active("CompletePanel"));
    takeAds();

    GamePlay::isFailed = true;
    // The fail panel takes at most 0.6 s of game time elsewhere, so 1.2 s would have shown it.
    runFor(120.0);  // 1.2 s of game time at the completed level's 0.01
    EXPECT_FALSE(active("FailPanel"));
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.01f);
    EXPECT_TRUE(takeAds().empty());
}

}  // namespace
