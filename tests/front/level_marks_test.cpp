// Which levels show as won on their list, from what the game saves, and that the list shows it:
// the mark on a won level's button, the lock on a locked one, and every button its own course's
// picture. Nothing is written by looking.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>
#include <utility>
#include <vector>

#include "engine/ui/draw/ui_pictures.h"
#include "front/best_times.h"
#include "front/level_completion.h"
#include "level_list_fixture.h"
#include "platform/player_prefs.h"

namespace {

// Checks the won state of levels twice: as an answer from level_completion and as the list scenes
// display it. A case first writes its saved keys to the preferences. LevelWon then asks about the
// levels directly, while ListMarks opens the scene and compares marks, locks and pictures. The
// keys must be stored before the scene opens, because the checks follow its first frame.
struct WonCase {
    const char* name;
    ListMode mode;
    std::vector<std::pair<const char*, int>> saved;
    std::vector<int> won;  // every other level is not
};
void PrintTo(const WonCase& c, std::ostream* out) { *out << c.name; }

// In cargo, "levels" holds the highest open level, so 3 means that 1 and 2 are won. A completion
// key counts only when it is exactly 1, while a best time counts with any of the values used here.
// The keys of the modes differ only by a trailing "s", so some cases store another mode's keys and
// expect no win.
const WonCase kWonCases[] = {
    {"first run", ListMode::Cargo, {}, {}},
    {"cargo by its keys", ListMode::Cargo, {{"level1", 1}, {"level2", 1}, {"level10", 1}}, {1, 2, 10}},
    {"cargo progress opens the next level", ListMode::Cargo, {{"levels", 3}}, {1, 2}},
    {"cargo key other than 1", ListMode::Cargo, {{"level4", 2}}, {}},
    {"cargo best time", ListMode::Cargo, {{"BestTimeCargo7", 9100}}, {7}},
    {"parking by its keys", ListMode::Parking, {{"levels1", 1}, {"levels9", 1}}, {1, 9}},
    {"parking key other than 1", ListMode::Parking, {{"levels3", 2}}, {}},
    {"parking 10 by its best time", ListMode::Parking, {{"BestTimeParking10", 4200}}, {10}},
    {"parking ignores the cargo keys", ListMode::Parking, {{"levels", 10}, {"level1", 1}, {"levelss1", 1}}, {}},
    {"stunt by its keys", ListMode::Stunt, {{"levelss2", 1}, {"levelss5", 1}}, {2, 5}},
    {"stunt ignores the parking keys and best times", ListMode::Stunt,
     {{"levels2", 1}, {"BestTimeParking3", 500}}, {}},
};

class LevelWon : public LevelListFixture, public ::testing::WithParamInterface<WonCase> {};

TEST_P(LevelWon, FollowsTheSavedProgress) {
    const WonCase& c = GetParam();
    for (const auto& [key, value] : c.saved) PlayerPrefs::setInt(key, value);
    for (int level = 1; level <= 10; ++level) {
        const bool expected = std::find(c.won.begin(), c.won.end(), level) != c.won.end();
        EXPECT_EQ(level_completion::won(c.mode, level), expected) << "level " << level;
    }
    // The numbers just outside 1 to 10 must read as not won, whatever is saved.
    EXPECT_FALSE(level_completion::won(c.mode, 0));
    EXPECT_FALSE(level_completion::won(c.mode, 11));
}

INSTANTIATE_TEST_SUITE_P(Cases, LevelWon, ::testing::ValuesIn(kWonCases), [](const auto& tested) {
    std::string name = tested.param.name;
    // GoogleTest accepts only letters, digits and underscores in a parameter name, so "first run"
    // becomes "first_run". The cast matters because isalnum is undefined for a negative char.
    for (char& ch : name)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
    return name;
});

struct ListCase {
    const char* list;
    const char* picturePrefix;
    std::vector<std::pair<const char*, int>> saved;
    std::vector<int> won;
    std::string lockPrefix;
    // The first locked level follows from the saved keys: cargo progress 3 opens 1 to 3, so locks
    // start at 4. Parking keys 1 and 2 open level 3, so 4 again, and stunt key 1 opens level 2, so
    // 3.
    int lockFromLevel;  // locks from this level up shown, below it hidden; level 1 has none (index 1)
};
void PrintTo(const ListCase& c, std::ostream* out) { *out << c.list; }

const ListCase kListCases[] = {
    {"LevelSelection", "course_cargo_", {{"levels", 3}, {"level1", 1}, {"level2", 1}, {"level3", 1}}, {1, 2, 3},
     "LockImage", 4},
    {"LevelSelection2", "course_parking_", {{"levels1", 1}, {"levels2", 1}}, {1, 2}, "lv", 4},
    {"LevelSelection3", "course_stunt_", {{"levelss1", 1}}, {1}, "lvl", 3},
};

class ListMarks : public LevelListFixture, public ::testing::WithParamInterface<ListCase> {};

TEST_P(ListMarks, AWonLevelShowsItsMarkALockedOneItsLockAndEachItsCourse) {
    const ListCase& c = GetParam();
    for (const auto& [key, value] : c.saved) PlayerPrefs::setInt(key, value);
    open(c.list);
    // Indexed by level - 1. The strings serve as object names and, with "Picture" added, as the
    // names of the picture objects, so the uneven "Level9" must stay as it is.
    const char* operations[] = {"Level01", "Level02", "Level03", "Level04", "Level05",
                                "Level06", "Level07", "Level08", "Level9",  "Level10"};
    for (int level = 1; level <= 10; ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        const bool won = std::find(c.won.begin(), c.won.end(), level) != c.won.end();
        GameObject& mark = object("DoneMark" + std::to_string(level));
        EXPECT_EQ(mark.activeInHierarchy(), won);
        GameObject& button = object(operations[level - 1]);
        EXPECT_EQ(mark.parent(), &button) << "the mark sits on its own level's button";
        const UiImage* picture = object(std::string(operations[level - 1]) + "Picture").getComponent<UiImage>();
        ASSERT_NE(picture, nullptr);
        EXPECT_EQ(picture->sprite, c.picturePrefix + std::to_string(level));
        const auto cell = engine::ui::pictureCell(picture->sprite);
        ASSERT_TRUE(cell) << picture->sprite << " is in no atlas";
        // The pictures of a list lie side by side in level order: level 1 in column 0, level 10 in
        // column 9.
        EXPECT_EQ(cell->cell.x, level - 1);
        // The parking and stunt lists have no lock object for level 1, and object() would throw.
        // The cargo list has LockImage1, which is checked to be hidden.
        if (level == 1 && c.lockPrefix != "LockImage") continue;
        const bool locked = level >= c.lockFromLevel;
        EXPECT_EQ(object(c.lockPrefix + std::to_string(level)).activeInHierarchy(), locked);
        // A shown lock is what a tap on the level finds, so a locked level cannot be chosen.
        EXPECT_EQ(Ui::hitTest(Ui::screenRect(button).centre()) == button.getComponent<UiButton>(), !locked);
    }
    // "Numbers" is where LevelSelection2 records a chosen level; hitTest only looks up a button,
    // without pressing it.
    EXPECT_EQ(PlayerPrefs::getInt("Numbers"), 0) << "looking writes nothing";
}

INSTANTIATE_TEST_SUITE_P(Lists, ListMarks, ::testing::ValuesIn(kListCases),
                         [](const auto& tested) { return std::string(tested.param.list); });

}  // namespace
