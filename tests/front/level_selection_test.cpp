// The cargo level list in its real scene: choosing a level, the 5 s wait, leaving during it, and
// the lock images that keep locked levels from being pressed.

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "front/level_list_fixture.h"
#include "platform/ads_manager.h"
#include "platform/player_prefs.h"

namespace {

// Plays through the cargo list with real taps: a level button shows the loading panel, requests
// ads and starts the wait for GamePlay. Progress is a single number under "levels", stored before
// the list opens, because the lock images read it at the start. The tests then check that the
// chosen number reaches the next scene, that leaving drops the pending load, and that covered
// buttons cannot be pressed.
const char* const kLevelOperations[] = {"Level01", "Level02", "Level03", "Level04", "Level05",
                                        "Level06", "Level07", "Level08", "Level9",  "Level10"};

class CargoListTest : public LevelListFixture {};

class CargoLevelChoiceTest : public CargoListTest, public ::testing::WithParamInterface<int> {};

TEST_P(CargoLevelChoiceTest, ShowsLoadingAndAdsThenLoadsGamePlayWithTheLevelSetFiveSecondsLater) {
    const int level = GetParam();
    // Opens all ten levels; otherwise press() would stop at the lock over the button.
    PlayerPrefs::setInt("levels", 10);
    open("LevelSelection");

    press(kLevelOperations[level - 1]);

    EXPECT_EQ(LevelSelection::LevelNo, level);
    EXPECT_FALSE(object("levelsPanel").activeSelf());
    EXPECT_TRUE(object("loading").activeSelf());
    // The whole list is compared, so a missing, extra or reordered ad call fails. Taking the calls
    // happens before the wait, so only those made by the press count.
    EXPECT_EQ(AdsManager::instance().takeCalls(),
              (std::vector<std::string>{"showAdMobRectangleBannerBottomRight", "showAdMobRectangleBannerBottomLeft",
                                        "showAdmobInterstitial"}));
    // Still waiting at 4.9 s, loaded by 5.1 s.
    runFor(4.9);
    EXPECT_EQ(scene().name(), "LevelSelection");
    runFor(0.2);
    EXPECT_EQ(scene().name(), "GamePlay");
    EXPECT_EQ(seenByNextScene.LevelNo, level) << "the level scene must find the chosen number when it loads";
}

INSTANTIATE_TEST_SUITE_P(EveryLevel, CargoLevelChoiceTest, ::testing::Range(1, 11));

struct LeaveCase {
    const char* operation;
    const char* scene;
};

class CargoLeaveTest : public CargoListTest, public ::testing::WithParamInterface<LeaveCase> {};

TEST_P(CargoLeaveTest, LeavingDuringTheWaitCancelsTheLevel) {
    const LeaveCase c = GetParam();
    open("LevelSelection");
    press("Level01");
    runFor(2.0);

    // press() also proves that both exits are visible and uncovered while the loading panel is up.
    press(c.operation);
    frames(1);
    ASSERT_EQ(scene().name(), c.scene);
    // Brings the time since the level was chosen to 7 s, beyond the 5 s wait.
    runFor(5.0);
    EXPECT_EQ(scene().name(), c.scene) << "GamePlay must not load after leaving";
    EXPECT_EQ(LevelSelection::LevelNo, 1);
}

// The two operations differ only in case. After "back" the scene name is unchanged, so the long
// wait is what shows that the load was dropped.
INSTANTIATE_TEST_SUITE_P(Exits, CargoLeaveTest,
                         ::testing::Values(LeaveCase{"Back", "ModeSelection"}, LeaveCase{"back", "LevelSelection"}));

TEST_F(CargoListTest, ReloadingTheListShowsTheLevelPanelAgain) {
    open("LevelSelection");
    press("Level01");
    press("back");
    frames(1);
    EXPECT_TRUE(object("levelsPanel").activeSelf());
    EXPECT_FALSE(object("loading").activeSelf());
}

// Progress "levels" = n opens exactly levels 1 to max(n, 1), seen through the real hit test.
class CargoLocksTest : public CargoListTest, public ::testing::WithParamInterface<std::optional<int>> {};

TEST_P(CargoLocksTest, OnlyReachedLevelsCanBePressed) {
    const std::optional<int> progress = GetParam();
    if (progress) PlayerPrefs::setInt("levels", *progress);
    open("LevelSelection");

    // A missing value and 0 both give 1, so level 1 stays open. With 25 the loop still ends at 10
    // and all levels count as open.
    const int lastOpen = std::max(progress.value_or(0), 1);
    for (int level = 1; level <= 10; ++level) {
        const std::string operation = kLevelOperations[level - 1];
        UiButton* hit = hitAtCentreOf(operation);
        if (level <= lastOpen) {
            ASSERT_NE(hit, nullptr) << operation << " should be open";
            EXPECT_EQ(hit->operation, operation);
        } else {
            EXPECT_EQ(hit, nullptr) << operation << " should be covered by its lock";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Progress, CargoLocksTest,
                         ::testing::Values(std::nullopt, std::optional<int>{0}, std::optional<int>{1},
                                           std::optional<int>{3}, std::optional<int>{9}, std::optional<int>{10},
                                           std::optional<int>{25}));

TEST_F(CargoListTest, TappingALockedLevelDoesNothing) {
    PlayerPrefs::setInt("levels", 2);
    open("LevelSelection");
    // The tap finds no button at all, since the lock covers it; the checks below confirm that no
    // choice, wait or ad followed.
    EXPECT_EQ(Ui::tap(centreOf("Level05")), nullptr);
    runFor(6.0);
    EXPECT_EQ(scene().name(), "LevelSelection");
    EXPECT_EQ(LevelSelection::LevelNo, 0);
    EXPECT_TRUE(object("levelsPanel").activeSelf());
    EXPECT_TRUE(AdsManager::instance().calls().empty());
}

}  // namespace
