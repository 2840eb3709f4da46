// Cargo progress: LevelLock raises "levels" on each activation, LevelLockImages hides the locks
// that "levels" has reached when the list starts.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "fixtures/engine_fixture.h"
#include "front/LevelLock.h"
#include "front/LevelLockImages.h"
#include "front/LevelSelection.h"
#include "platform/player_prefs.h"

namespace {

// Checks how cargo progress is written and read through the "levels" preference. One half sets
// LevelNo, activates an object that carries LevelLock and reads the stored value. The other half
// stores a value first, loads a scene with lock images and checks which of them are still active.
// The two halves share only this base, which clears the chosen level and can tell a missing key
// from a stored zero.
class ProgressTest : public EngineFixture {
protected:
    // LevelNo is static and outlives a test, so it is cleared here to keep one case from leaking
    // into the next.
    void SetUp() override { LevelSelection::LevelNo = 0; }

    // getInt reads 0 for a missing key as well as for a stored 0, so the entries are searched by
    // name.
    bool hasKey(const std::string& key) const {
        for (const auto& [name, value] : prefs->entries())
            if (name == key) return true;
        return false;
    }
};

// An inactive object carrying the lock, as the completion panel of a cargo level would.
void lockScene(Scene& s) { s.createObject("Lock").addComponent<LevelLock>().gameObject().setActive(false); }

struct LockCase {
    int levelNo;
    std::optional<int> levelsBefore;  // nullopt: missing
    std::optional<int> levelsAfter;
};

class LevelLockTest : public ProgressTest, public ::testing::WithParamInterface<LockCase> {};

TEST_P(LevelLockTest, ActivationRaisesProgressToTheNextLevelOnly) {
    const LockCase c = GetParam();
    if (c.levelsBefore) PlayerPrefs::setInt("levels", *c.levelsBefore);
    loadScene("Lock", lockScene);
    // The lock object is still inactive at this point. The level number must be in place before
    // setActive(true), since that call does the write.
    LevelSelection::LevelNo = c.levelNo;

    scene().find("Lock")->setActive(true);

    ASSERT_EQ(hasKey("levels"), c.levelsAfter.has_value());
    EXPECT_EQ(PlayerPrefs::getInt("levels"), c.levelsAfter.value_or(0));
}

// The candidate is LevelNo + 1 and is stored only when larger. With LevelNo 4, a stored 2 becomes
// 5 while a stored 7 stays. LevelNo 0 on an empty store gives 1, and LevelNo 10 writes nothing, so
// the key stays missing.
INSTANTIATE_TEST_SUITE_P(Rules, LevelLockTest,
                         ::testing::Values(LockCase{4, 2, 5},                         // raised past a lower value
                                           LockCase{4, 7, 7},                         // replaying never lowers it
                                           LockCase{4, 5, 5},                         // equal: nothing to raise
                                           LockCase{9, 9, 10},                        // the last level opens
                                           LockCase{10, std::nullopt, std::nullopt},  // level 10: unchanged
                                           LockCase{10, 3, 3}, LockCase{10, 10, 10},
                                           LockCase{0, std::nullopt, 1}));  // before any choice

TEST_F(ProgressTest, EveryActivationAppliesTheRuleAndDeactivationDoesNothing) {
    loadScene("Lock", lockScene);
    GameObject& lock = *scene().find("Lock");
    LevelSelection::LevelNo = 1;
    lock.setActive(true);
    EXPECT_EQ(PlayerPrefs::getInt("levels"), 2);

    // Changed before the deactivation, so a write at that moment would show up as 7 instead of 2.
    LevelSelection::LevelNo = 6;
    lock.setActive(false);
    EXPECT_EQ(PlayerPrefs::getInt("levels"), 2) << "deactivating must not write";
    lock.setActive(true);
    EXPECT_EQ(PlayerPrefs::getInt("levels"), 7);
}

// Five lock images in mixed scene states, and one more lock outside the list.
void lockImagesScene(Scene& s) {
    auto& images = s.createObject("LockImages").addComponent<LevelLockImages>();
    for (const char* name : {"L0", "L1", "L2", "L3", "L4"}) images.levels.push_back(&s.createObject(name));
    // One lock starts hidden, so the cases can tell a lock that is left alone from one that is
    // switched on.
    s.find("L3")->setActive(false);
    s.createObject("Beyond");
}

struct ImagesCase {
    std::optional<int> levels;
    // Index k belongs to the object named "L" + k, the order in which the scene fills the list.
    std::vector<bool> activeAfter;  // L0 ... L4
};

class LockImagesTest : public ProgressTest, public ::testing::WithParamInterface<ImagesCase> {};

TEST_P(LockImagesTest, HidesTheReachedLocksAndLeavesTheRestAsTheSceneSetThem) {
    const ImagesCase c = GetParam();
    if (c.levels) PlayerPrefs::setInt("levels", *c.levels);
    loadScene("LockImages", lockImagesScene);
    frames(1);

    const std::vector<std::string> names{"L0", "L1", "L2", "L3", "L4"};
    for (std::size_t k = 0; k < names.size(); ++k)
        EXPECT_EQ(scene().find(names[k])->activeSelf(), c.activeAfter[k]) << names[k];
    EXPECT_TRUE(scene().find("Beyond")->activeSelf()) << "nothing outside the list is touched";
}

// With 3, L0 to L2 are hidden, L3 was already off and L4 stays on. Zero and negative values hide
// nothing, and 12 hides all five without running past the end of the list.
INSTANTIATE_TEST_SUITE_P(Progress, LockImagesTest,
                         ::testing::Values(ImagesCase{std::nullopt, {true, true, true, false, true}},  // first run
                                           ImagesCase{0, {true, true, true, false, true}},
                                           ImagesCase{-2, {true, true, true, false, true}},
                                           ImagesCase{3, {false, false, false, false, true}},
                                           ImagesCase{5, {false, false, false, false, false}},
                                           ImagesCase{12, {false, false, false, false, false}}));  // beyond the list

TEST_F(ProgressTest, LockImagesApplyProgressOnlyWhenTheListStarts) {
    PlayerPrefs::setInt("levels", 1);
    loadScene("LockImages", lockImagesScene);
    frames(1);
    // Had the raised value been applied in a later frame, L1 and L2 would be hidden too. Only L0,
    // reached by the value 1 at the start, may be off.
    PlayerPrefs::setInt("levels", 3);
    frames(5);
    EXPECT_FALSE(scene().find("L0")->activeSelf());
    EXPECT_TRUE(scene().find("L1")->activeSelf());
    EXPECT_TRUE(scene().find("L2")->activeSelf());
}

}  // namespace
