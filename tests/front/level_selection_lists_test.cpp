// The parking and stunt level lists in their real scenes: unlocking by completion keys, the level
// and control choices, the 5 s wait and leaving during it. Both lists run every case.

#include <gtest/gtest.h>

#include <array>
#include <map>
#include <ostream>
#include <set>
#include <string>
#include <tuple>

#include "front/level_list_fixture.h"
#include "platform/ads_manager.h"
#include "platform/player_prefs.h"
#include "platform/vehicle.h"

namespace {

const char* const kLevelOperations[] = {"Level01", "Level02", "Level03", "Level04", "Level05",
                                        "Level06", "Level07", "Level08", "Level9",  "Level10"};

struct ListCase {
    const char* scene;
    const char* levelScene;
    const char* lockPrefix;
    // There are nine keys for ten levels: key n opens level n + 1, and completing level 10 opens
    // nothing further.
    std::array<const char*, 9> completionKeys;  // level 1 ... 9
    const char* lastChosenKey;
    // Points at the list's static field, so a test reads the current value and not a copy from
    // when the case was built.
    int* levelNumber;
    // A member pointer picks the matching field of seenByNextScene, so a test can check either
    // list with the same expression.
    int LevelNumbersAtLoad::*seenNumber;

    std::string lockOf(int level) const { return lockPrefix + std::to_string(level); }
    // Valid for levels 1 to 9 only; level 1 is at index 0, and level 10 would read past the end of
    // the array.
    const char* keyOf(int level) const { return completionKeys[static_cast<std::size_t>(level - 1)]; }
};

const ListCase kParking{
    "LevelSelection2",
    "GamePlay2",
    "lv",
    {"levels1", "levels2", "levels3", "levels4", "levels5", "levels6", "levels7", "levels8", "levels9"},
    "Numbers",
    &LevelSelection2::LevelsNo,
    &LevelNumbersAtLoad::LevelsNo};
// The stunt names differ from the parking ones by one more "s", both in the keys and in the static
// field. Mixing them up would make a test read the other list's progress.
const ListCase kStunt{
    "LevelSelection3",
    "GamePlay3",
    "lvl",
    {"levelss1", "levelss2", "levelss3", "levelss4", "levelss5", "levelss6", "levelss7", "levelss8", "levelss9"},
    "Numberss",
    &LevelSelection3::LevelssNo,
    &LevelNumbersAtLoad::LevelssNo};

std::string listName(const ListCase& list) { return list.scene; }
// GoogleTest finds this overload by argument type and prints the scene name in a failure message
// instead of raw bytes.
void PrintTo(const ListCase& list, std::ostream* out) { *out << list.scene; }

class ListTest : public LevelListFixture {
protected:
    // Writes the given value as it is, so a case can also store numbers that must not count as
    // completed.
    void completeLevels(const ListCase& list, const std::map<int, int>& keys) {
        for (const auto& [level, value] : keys) PlayerPrefs::setInt(list.keyOf(level), value);
    }
    // Nine keys are enough to open all ten levels, since level 1 needs none.
    void completeAll(const ListCase& list) {
        for (int level = 1; level <= 9; ++level) PlayerPrefs::setInt(list.keyOf(level), 1);
    }
};

// --- Unlocking -------------------------------------------------------------------------------

struct UnlockCase {
    const char* name;
    std::map<int, int> keys;  // completed level -> stored value
    std::set<int> open;
};

// A key opens just the level after it, so key 4 alone gives {1, 5} while 2 to 4 stay locked. The
// values 2, 0 and -1 open nothing, because only 1 counts.
const UnlockCase kUnlockCases[] = {
    {"FirstRun", {}, {1}},
    {"KeysAreIndependent", {{4, 1}}, {1, 5}},
    {"OnlyOneCounts", {{1, 2}, {2, 0}, {3, -1}}, {1}},
    {"FirstTwo", {{1, 1}, {2, 1}}, {1, 2, 3}},
    {"LastKey", {{9, 1}}, {1, 10}},
    {"All", {{1, 1}, {2, 1}, {3, 1}, {4, 1}, {5, 1}, {6, 1}, {7, 1}, {8, 1}, {9, 1}}, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
};

void PrintTo(const UnlockCase& c, std::ostream* out) { *out << c.name; }

class ListUnlockTest : public ListTest, public ::testing::WithParamInterface<std::tuple<ListCase, UnlockCase>> {};

TEST_P(ListUnlockTest, ACompletedLevelUncoversTheNextLevelsButton) {
    const auto& [list, c] = GetParam();
    completeLevels(list, c.keys);
    open(list.scene);

    for (int level = 1; level <= 10; ++level) {
        const bool shouldBeOpen = c.open.count(level) > 0;
        // Level 1 is open from the start, so no lock is looked up for it.
        if (level > 1) {
            EXPECT_EQ(object(list.lockOf(level)).activeSelf(), !shouldBeOpen) << list.lockOf(level);
        }
        // The hit test covers what activeSelf cannot: that the lock really lies over the button
        // and, once hidden, lets the tap through.
        UiButton* hit = hitAtCentreOf(kLevelOperations[level - 1]);
        if (shouldBeOpen) {
            ASSERT_NE(hit, nullptr) << "level " << level << " should take the tap";
            EXPECT_EQ(hit->operation, kLevelOperations[level - 1]);
        } else {
            EXPECT_EQ(hit, nullptr) << "level " << level << " should be covered by its lock";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Keys, ListUnlockTest,
                         ::testing::Combine(::testing::Values(kParking, kStunt), ::testing::ValuesIn(kUnlockCases)),
                         [](const auto& p) {
                             return listName(std::get<0>(p.param)) + "_" + std::get<1>(p.param).name;
                         });

class ListTestPerList : public ListTest, public ::testing::WithParamInterface<ListCase> {};

TEST_P(ListTestPerList, UnlockingRunsEveryFrameAndNeverLocksAgain) {
    const ListCase& list = GetParam();
    open(list.scene);
    // The lock must be seen in place first, or the later checks would pass on a list that never
    // showed it.
    ASSERT_TRUE(object(list.lockOf(4)).activeSelf());

    PlayerPrefs::setInt(list.keyOf(3), 1);
    frames(1);
    EXPECT_FALSE(object(list.lockOf(4)).activeSelf());

    // Taking the key back must not bring the lock back, so the per-frame step may hide locks but
    // not show them.
    PlayerPrefs::setInt(list.keyOf(3), 0);
    frames(3);
    EXPECT_FALSE(object(list.lockOf(4)).activeSelf());
}

struct LogCase {
    const char* name;
    std::map<int, int> keys;
    bool logsTwo;
    bool logsThree;
};

// Key 1 logs "2" and key 2 logs "3", the number of the level that opens. The other keys log
// nothing, and neither does a value other than 1.
const LogCase kLogCases[] = {
    {"LevelOne", {{1, 1}}, true, false},        {"LevelTwo", {{2, 1}}, false, true},
    {"Both", {{1, 1}, {2, 1}}, true, true},     {"OtherLevelsLogNothing", {{3, 1}, {9, 1}}, false, false},
    {"NotOne", {{1, 2}, {2, 2}}, false, false},
};

void PrintTo(const LogCase& c, std::ostream* out) { *out << c.name; }

class ListLogTest : public ListTest, public ::testing::WithParamInterface<std::tuple<ListCase, LogCase>> {};

TEST_P(ListLogTest, LogsTheUnlockedLevelInEveryFrame) {
    const auto& [list, c] = GetParam();
    completeLevels(list, c.keys);
    open(list.scene);
    // open() has already run one frame, so nine more make the ten lines expected below.
    frames(9);

    EXPECT_EQ(logCount("2"), c.logsTwo ? 10u : 0u);
    EXPECT_EQ(logCount("3"), c.logsThree ? 10u : 0u);
}

INSTANTIATE_TEST_SUITE_P(Lines, ListLogTest,
                         ::testing::Combine(::testing::Values(kParking, kStunt), ::testing::ValuesIn(kLogCases)),
                         [](const auto& p) {
                             return listName(std::get<0>(p.param)) + "_" + std::get<1>(p.param).name;
                         });

// --- Choosing a level and the controls --------------------------------------------------------

class ListLevelTest : public ListTest, public ::testing::WithParamInterface<std::tuple<ListCase, int>> {};

TEST_P(ListLevelTest, ALevelButtonAsksForTheControlsAndRecordsTheLevel) {
    const auto& [list, level] = GetParam();
    // Without this, the buttons from level 2 on would be covered and press() would fail.
    completeAll(list);
    open(list.scene);

    press(kLevelOperations[level - 1]);

    EXPECT_EQ(*list.levelNumber, level);
    EXPECT_EQ(PlayerPrefs::getInt(list.lastChosenKey), level);
    EXPECT_FALSE(object("levelsPanel").activeSelf());
    EXPECT_TRUE(object("ControlPanel").activeSelf());
    EXPECT_FALSE(object("loading").activeSelf());
    // Longer than the 5 s wait, so a load that was wrongly started by the level button would show.
    runFor(6.0);
    EXPECT_EQ(scene().name(), list.scene) << "nothing loads before a control is chosen";
}

INSTANTIATE_TEST_SUITE_P(EveryLevel, ListLevelTest,
                         ::testing::Combine(::testing::Values(kParking, kStunt), ::testing::Range(1, 11)),
                         [](const auto& p) {
                             return listName(std::get<0>(p.param)) + "_" + std::to_string(std::get<1>(p.param));
                         });

struct ControlCase {
    const char* operation;
    const char* saved;
};

void PrintTo(const ControlCase& c, std::ostream* out) { *out << c.operation; }

class ListControlTest : public ListTest, public ::testing::WithParamInterface<std::tuple<ListCase, ControlCase>> {};

TEST_P(ListControlTest, AControlButtonSavesItsTextAndLoadsTheLevelFiveSecondsLater) {
    const auto& [list, control] = GetParam();
    // The same key holds an int here and a string after the choice, so the saved text has to
    // replace a value of another type.
    PlayerPrefs::setInt("Control", 0);  // as the main menu leaves it
    completeAll(list);
    open(list.scene);
    press("Level07");

    press(control.operation);

    EXPECT_EQ(PlayerPrefs::getString("Control"), control.saved);
    EXPECT_FALSE(object("ControlPanel").activeSelf());
    EXPECT_TRUE(object("loading").activeSelf());
    EXPECT_EQ(currentControlMode(), ControlMode::TouchScreen) << "the level applies the choice, not the list";
    // The two runs bracket the wait: after 4.9 s the list is still there, and after 5.1 s in all
    // the level scene has loaded.
    runFor(4.9);
    EXPECT_EQ(scene().name(), list.scene);
    runFor(0.2);
    EXPECT_EQ(scene().name(), list.levelScene);
    EXPECT_EQ(seenByNextScene.*list.seenNumber, 7);
    EXPECT_TRUE(AdsManager::instance().calls().empty()) << "these lists show no ads";
}

// The saved text matches the operation name for two of the buttons; "Steer" is stored as
// "Steering".
INSTANTIATE_TEST_SUITE_P(
    Controls, ListControlTest,
    ::testing::Combine(::testing::Values(kParking, kStunt),
                       ::testing::Values(ControlCase{"Button", "Button"}, ControlCase{"Tilt", "Tilt"},
                                         ControlCase{"Steer", "Steering"})),
    [](const auto& p) { return listName(std::get<0>(p.param)) + "_" + std::get<1>(p.param).operation; });

// --- Leaving ------------------------------------------------------------------------------------

struct LeaveCase {
    // "Back" and "back" are two different operations that differ only in case: the first goes to
    // ModeSelection, the second reloads the list.
    const char* operation;
    bool toModeSelection;
};

void PrintTo(const LeaveCase& c, std::ostream* out) { *out << c.operation; }

class ListLeaveTest : public ListTest, public ::testing::WithParamInterface<std::tuple<ListCase, LeaveCase>> {};

TEST_P(ListLeaveTest, LeavingDuringTheWaitCancelsTheLevel) {
    const auto& [list, leave] = GetParam();
    open(list.scene);
    press("Level01");
    press("Button");
    runFor(2.0);

    // Uses call() rather than press(), so the test does not depend on the button being visible
    // during the wait.
    call(leave.operation);
    frames(1);
    const std::string expected = leave.toModeSelection ? "ModeSelection" : list.scene;
    ASSERT_EQ(scene().name(), expected);
    // With the 2 s before leaving this makes 7 s, well past the moment when the cancelled load
    // would have come.
    runFor(5.0);
    EXPECT_EQ(scene().name(), expected) << "the level scene must not load after leaving";
    EXPECT_EQ(*list.levelNumber, 1);
}

INSTANTIATE_TEST_SUITE_P(Exits, ListLeaveTest,
                         ::testing::Combine(::testing::Values(kParking, kStunt),
                                            ::testing::Values(LeaveCase{"Back", true}, LeaveCase{"back", false})),
                         [](const auto& p) {
                             return listName(std::get<0>(p.param)) + "_" + std::get<1>(p.param).operation;
                         });

TEST_P(ListTestPerList, BackFromTheControlChoiceShowsTheLevelsAndKeepsTheNumber) {
    const ListCase& list = GetParam();
    completeAll(list);
    open(list.scene);
    press("Level05");

    press("back");
    frames(1);

    EXPECT_EQ(scene().name(), list.scene);
    EXPECT_EQ(*list.levelNumber, 5);
    EXPECT_TRUE(object("levelsPanel").activeSelf());
    EXPECT_FALSE(object("ControlPanel").activeSelf());
    // The frame after the press brings in the reloaded scene, and this one runs its first
    // per-frame step, which hides the locks.
    frames(1);
    EXPECT_FALSE(object(list.lockOf(2)).activeSelf()) << "the reloaded list unlocks again in its first frame";
}

// Placed after the last test of this suite; it runs both of them, the unlocking one further up and
// the one just above, on both lists.
INSTANTIATE_TEST_SUITE_P(Lists, ListTestPerList, ::testing::Values(kParking, kStunt),
                         [](const auto& p) { return listName(p.param); });

}  // namespace
