// GamePlay's button operations: the delayed reloads, leaving for the lists and the main menu,
// and the control mode switch.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "front/LevelSelection.h"
#include "platform/player_prefs.h"
#include "platform/time.h"
#include "platform/vehicle.h"
#include "play/GamePlay.h"
#include "play/cargo_level_fixture.h"

namespace {

using Calls = std::vector<std::string>;
using GamePlayOperations = CargoLevelTest;

// One button press and what must follow it: the level number and the ads at once, the level root
// and cargo group after the reload.
struct ReloadCase {
    const char* name;
    const char* operation;
    int levelBefore;
    int levelAfter;
    const char* rootAfter;
    const char* cargoAfter;
    // Compared as a whole vector, so the order and the number of the calls count too.
    Calls ads;
    // True when the press must both deactivate the camera object and disable its VehicleCamera;
    // otherwise both must stay on.
    bool cameraStopped;
};

class GamePlayReload : public CargoLevelTest, public ::testing::WithParamInterface<ReloadCase> {};

// The press is checked at three moments: right away, on both sides of the three-second mark, and
// once the reloaded level has started.
TEST_P(GamePlayReload, ShowsLoadingAndReloadsAfterThreeSecondsAtFullSpeed) {
    const ReloadCase& c = GetParam();
    startLevel(c.levelBefore);
    Time::setTimeScale(0.01f);  // as on a panel: the operation must return to full speed first
    // Drops the ad calls made while the level started, so the later comparison sees only those of
    // the operation.
    takeAds();

    ASSERT_TRUE(controller().runOperation(c.operation, ""));
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
    // The level number changes with the press, not with the reload, so the rebuilt scene already
    // finds the new one.
    EXPECT_EQ(LevelSelection::LevelNo, c.levelAfter);
    EXPECT_TRUE(active("loadingPanel"));
    EXPECT_EQ(takeAds(), c.ads);
    EXPECT_EQ(active("_camera"), !c.cameraStopped);
    EXPECT_EQ(object("_camera").getComponent<VehicleCamera>()->enabled(), !c.cameraStopped);

    // 180 frames make the 3 s, at 60 frames a second. After 179 the first build must still be the
    // only one, and the next frame brings the second.
    frames(179);
    EXPECT_EQ(builds, 1) << "reloaded before the 3 s were over";
    EXPECT_TRUE(active("loadingPanel"));
    frames(1);
    EXPECT_EQ(builds, 2) << "not reloaded after 3 s";
    EXPECT_EQ(scene().name(), "Cargo");

    // Building the scene only creates the objects; the level root and cargo are chosen when the
    // controller starts, one frame later.
    frames(1);  // the fresh controller starts
    EXPECT_FALSE(active("loadingPanel"));
    EXPECT_TRUE(active(c.rootAfter));
    EXPECT_TRUE(active(c.cargoAfter));
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
    // Ten more seconds, over three times the delay, would expose a reload that was scheduled twice
    // or repeats.
    frames(600);
    EXPECT_EQ(builds, 2) << "one reload per press";
}

// Next adds one to the level, and 9 to 10 is the last step that still reloads. Replay and Restart
// keep the level; Restart differs from the others in its banners and in stopping the camera.
INSTANTIATE_TEST_SUITE_P(
    Operations, GamePlayReload,
    ::testing::Values(ReloadCase{"NextFrom3",
                                 "Next",
                                 3,
                                 4,
                                 "Lvl4",
                                 "barells",
                                 {"showAdMobRectangleBannerBottomRight", "showAdMobRectangleBannerBottomLeft"},
                                 false},
                      ReloadCase{"NextFrom9",
                                 "Next",
                                 9,
                                 10,
                                 "Lvl10",
                                 "box",
                                 {"showAdMobRectangleBannerBottomRight", "showAdMobRectangleBannerBottomLeft"},
                                 false},
                      ReloadCase{"Replay",
                                 "Replay",
                                 5,
                                 5,
                                 "Lvl5",
                                 "barells",
                                 {"showAdMobRectangleBannerBottomRight", "showAdMobRectangleBannerBottomLeft"},
                                 false},
                      ReloadCase{"Restart",
                                 "Restart",
                                 6,
                                 6,
                                 "Lvl6",
                                 "container",
                                 {"showAdMobBannerBottomLeft", "showAdMobBannerBottomRight"},
                                 true}),
    [](const auto& tested) { return std::string(tested.param.name); });

// Level 10 has no successor, so Next skips the loading panel, the banners and the three-second
// wait.
TEST_F(GamePlayOperations, NextOnTheLastLevelGoesToTheListAtOnce) {
    startLevel(10);
    GamePlay::iscompleted = true;
    // The complete panel comes up about a second after the flag is set, and Next is pressed from
    // there.
    runFor(1.1);
    ASSERT_TRUE(active("CompletePanel"));
    takeAds();

    controller().Next();
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
    EXPECT_FALSE(active("loadingPanel"));
    EXPECT_TRUE(takeAds().empty());
    // The number must stay at 10 and not run on to 11, a level that does not exist.
    EXPECT_EQ(LevelSelection::LevelNo, 10);
    // The scene change takes effect in the frame after the press. The build count stays at 1,
    // since the cargo scene is left and not rebuilt.
    frames(1);
    EXPECT_EQ(scene().name(), "LevelSelection");
    EXPECT_EQ(builds, 1);
}

struct LeaveCase {
    const char* operation;
    const char* scene;
};

class GamePlayLeave : public CargoLevelTest, public ::testing::WithParamInterface<LeaveCase> {};

// Pausing first sets the time scale to 0.01, which makes a reset to full speed by the operation
// visible. Unlike the reloads, leaving shows no banners and needs just one frame.
TEST_P(GamePlayLeave, LoadsItsSceneAtTheEndOfTheFrameAndKeepsTheTimeScale) {
    const LeaveCase c = GetParam();
    startLevel(3);
    controller().Pause();
    takeAds();
    ASSERT_TRUE(controller().runOperation(c.operation, ""));
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.01f) << "the next screen sets the time scale itself";
    EXPECT_TRUE(takeAds().empty());
    frames(1);
    EXPECT_EQ(scene().name(), c.scene);
}

INSTANTIATE_TEST_SUITE_P(Operations, GamePlayLeave,
                         ::testing::Values(LeaveCase{"Levels", "LevelSelection"}, LeaveCase{"Home", "MainMenu"}),
                         [](const auto& tested) { return std::string(tested.param.operation); });

// The saved integer is 0 for the steering wheel and 1 for the touch screen; each row gives the
// mode before and after one press of the switch.
struct ControlCase {
    const char* name;
    std::optional<int> saved;  // "Control" before the level starts; nullopt: missing
    ControlMode atStart;
    ControlMode afterChange;
    int savedAfterChange;
};

class GamePlayControl : public CargoLevelTest, public ::testing::WithParamInterface<ControlCase> {};

TEST_P(GamePlayControl, StartAppliesTheSavedIntegerAndChangeControlSwapsIt) {
    const ControlCase& c = GetParam();
    // A missing value must leave the key unwritten, which is a different case from a saved 0 even
    // though both rows expect the same result.
    if (c.saved) PlayerPrefs::setInt("Control", *c.saved);
    // Tilt is never chosen by the integer, so it shows when no mode was set.
    SetControlMode(ControlMode::Gyro);
    startLevel(3);
    EXPECT_EQ(currentControlMode(), c.atStart);

    // The switch changes the live mode and the saved integer together, so the next level starts in
    // the mode just chosen.
    controller().ChangeControl();
    EXPECT_EQ(currentControlMode(), c.afterChange);
    EXPECT_EQ(PlayerPrefs::getInt("Control"), c.savedAfterChange);
}

// For 2 the Gyro in the row is the mode the test set beforehand: neither the start nor the switch
// acts on that integer, and it stays saved as 2.
INSTANTIATE_TEST_SUITE_P(
    Saved, GamePlayControl,
    ::testing::Values(ControlCase{"Missing", std::nullopt, ControlMode::SteeringWheel, ControlMode::TouchScreen, 1},
                      ControlCase{"Zero", 0, ControlMode::SteeringWheel, ControlMode::TouchScreen, 1},
                      ControlCase{"One", 1, ControlMode::TouchScreen, ControlMode::SteeringWheel, 0},
                      ControlCase{"Two", 2, ControlMode::Gyro, ControlMode::Gyro, 2}),
    [](const auto& tested) { return std::string(tested.param.name); });

}  // namespace
