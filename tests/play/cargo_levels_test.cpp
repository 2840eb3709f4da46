// The cargo level set-up as GamePlay does it at start-up: one root, the fog, the truck's start
// and one cargo group per level; nothing for a level number outside 1 to 10.

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdlib>
#include <string>

#include "platform/audio.h"
#include "platform/math.h"
#include "platform/render_settings.h"
#include "platform/time.h"
#include "play/GamePlay.h"
#include "play/cargo_level_fixture.h"
#include "play/cargo_levels.h"

namespace {

// These names must match the objects the fixture creates, because they are looked up by name.
constexpr std::array<const char*, 10> kRoots{"Lvl1", "Lvl2", "Lvl3", "Lvl4", "Lvl5",
                                             "Lvl6", "Lvl7", "Lvl8", "Lvl9", "Lvl10"};
constexpr std::array<const char*, 6> kCargoGroups{"box", "barells", "wood", "tabels", "container", "boxx"};

class GamePlaySetUp : public CargoLevelTest {
protected:
    // The names among `names` whose objects are active.
    template <std::size_t N>
    std::string activeAmong(const std::array<const char*, N>& names) {
        // Joins the active names with commas in array order. None gives an empty string and two
        // give, for example, "Lvl2,Lvl7", so one comparison catches both a missing and an extra
        // object.
        std::string found;
        for (const char* name : names)
            if (active(name)) found += found.empty() ? name : std::string(",") + name;
        return found;
    }
};

struct SetUpCase {
    int levelNo;
    bool sceneFog;
    const char* root;
    bool fogAfter;
    Vec3 position;
    Vec2 rotation;      // Euler x and y, degrees
    const char* cargo;  // "" for none
};

class GamePlaySetUpRow : public GamePlaySetUp, public ::testing::WithParamInterface<SetUpCase> {};

TEST_P(GamePlaySetUpRow, SetsUpExactlyThatLevel) {
    const SetUpCase& c = GetParam();
    // Set before the level starts, because the scene reads the option while it is being built.
    options.sceneFog = c.sceneFog;
    startLevel(c.levelNo);

    EXPECT_EQ(activeAmong(kRoots), c.root);
    EXPECT_EQ(activeAmong(kCargoGroups), c.cargo);
    EXPECT_EQ(renderSettings().fog, c.fogAfter);

    const Transform& truck = object("Truck").transform();
    // Exact: 57.99999 must not become 58.
    EXPECT_EQ(truck.position().x, c.position.x);
    EXPECT_EQ(truck.position().y, c.position.y);
    EXPECT_EQ(truck.position().z, c.position.z);
    const Quat expected = quatFromEuler({c.rotation.x, c.rotation.y, 0.0f});
    // A quaternion and its negative describe the same rotation, so the sign of the dot product is
    // dropped. A value close to 1 means that the two rotations agree.
    EXPECT_GT(std::abs(glm::dot(truck.rotation(), expected)), 1.0f - 1e-6f);
    const Vec3 euler = truck.eulerAngles();
    EXPECT_NEAR(euler.x, c.rotation.x, 1e-3f);
    // Angles are expected in the range 0 to 360, so level 10 must report 357.579 and not -2.421.
    EXPECT_NEAR(euler.y, c.rotation.y, 1e-3f);
    EXPECT_NEAR(euler.z, 0.0f, 1e-3f);
}

// Level 2 starts without fog and must turn it on, while 5, 9 and 10 start without it and must stay
// so. Level 7 also covers a level with no cargo group.
INSTANTIATE_TEST_SUITE_P(
    Levels, GamePlaySetUpRow,
    ::testing::Values(SetUpCase{2, false, "Lvl2", true, {176.8f, 57.94f, -925.33f}, {0.0f, 270.0f}, "tabels"},
                      SetUpCase{5, false, "Lvl5", false, {396.0f, 58.11f, -175.64f}, {0.0f, 180.0f}, "barells"},
                      // A row without fog leaves the scene's fog as it is, on included.
                      SetUpCase{7, true, "Lvl7", true, {106.3f, 57.97f, 594.54f}, {0.0f, 180.0f}, ""},
                      SetUpCase{9, false, "Lvl9", false, {146.26f, 57.93f, -928.25f}, {0.0f, 274.0f}, "wood"},
                      SetUpCase{10, false, "Lvl10", false, {-62.57f, 57.99999f, -366.34f}, {0.217f, 357.579f}, "box"}),
    [](const auto& tested) { return "Level" + std::to_string(tested.param.levelNo); });

struct OutOfRangeCase {
    int levelNo;
    bool sceneFog;
};

class GamePlaySetUpOutOfRange : public GamePlaySetUp, public ::testing::WithParamInterface<OutOfRangeCase> {};

// An unknown level number must leave the truck where the fixture put it and the fog as the scene
// had it, yet the time scale, the music and the completion must work as usual.
TEST_P(GamePlaySetUpOutOfRange, SetsUpNothingAndRunsTheRestOfTheStart) {
    const OutOfRangeCase c = GetParam();
    options.sceneFog = c.sceneFog;
    // A leftover slow scale, so the later check for 1 shows that start-up got past the level
    // set-up.
    Time::setTimeScale(0.01f);
    startLevel(c.levelNo);

    EXPECT_EQ(activeAmong(kRoots), "");
    EXPECT_EQ(activeAmong(kCargoGroups), "");
    EXPECT_EQ(renderSettings().fog, c.sceneFog);
    const Transform& truck = object("Truck").transform();
    EXPECT_EQ(truck.position(), kFixtureTruckPosition);
    EXPECT_NEAR(truck.eulerAngles().y, kFixtureTruckEuler.y, 1e-3f);

    EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
    EXPECT_TRUE(object("Music").getComponent<AudioSource>()->isPlaying());
    // Sets the completion flag by hand; the panel must be open once 1.1 s have run.
    GamePlay::iscompleted = true;
    runFor(1.1);
    EXPECT_TRUE(active("CompletePanel")) << "the level still plays out";
}

// Covers both sides of the range: 0 and -1 lie below the first level and 11 just above the last.
// Level 11 starts with fog, so switching it off would be noticed.
INSTANTIATE_TEST_SUITE_P(Levels, GamePlaySetUpOutOfRange,
                         ::testing::Values(OutOfRangeCase{0, false}, OutOfRangeCase{11, true},
                                           OutOfRangeCase{-1, false}),
                         [](const auto& tested) {
                             // Test names may not contain a minus sign, so -1 becomes
                             // "LevelMinus1" and stays distinct from a level 1.
                             return "Level" + std::string(tested.param.levelNo < 0 ? "Minus" : "") +
                                    std::to_string(std::abs(tested.param.levelNo));
                         });

}  // namespace
