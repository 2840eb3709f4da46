// The cargo list's progress is raised the moment a cargo level's completion is acted on, so a
// player who leaves during the wait before the complete panel still finds the next level open.

#include <gtest/gtest.h>

#include <string>

#include "content/scene_list.h"
#include "fixtures/engine_fixture.h"
#include "front/LevelSelection.h"
#include "platform/behaviour.h"
#include "platform/player_prefs.h"
#include "platform/scene.h"
#include "play/Detection.h"
#include "play/GamePlay.h"
#include "play/GamePlay1.h"

namespace {

void markerScene(Scene& scene) { scene.createObject("Marker"); }

struct CargoScene {
    const char* name;
    SceneBuilder build;
    // Points at the controller's static flag, so a test can raise the outcome directly instead of
    // driving the truck to it.
    bool* completed;
    bool* failed;
};

class CargoUnlock : public EngineFixture, public ::testing::WithParamInterface<CargoScene> {
protected:
    void SetUp() override {
        addScene("LevelSelection", markerScene);
        addScene("MainMenu", markerScene);
        Detection::NoIdea = false;
    }
    void TearDown() override { LevelSelection::LevelNo = 0; }
    // The level number goes in before the scene loads; the frame afterwards lets start-up run
    // before a test touches the flags.
    void start(int levelNo) {
        LevelSelection::LevelNo = levelNo;
        loadScene(GetParam().name, GetParam().build);
        frames(1);
    }
    // The operation must be found on the controller, even when it is then refused as Pause is. The
    // extra frame carries out a scene load it asked for.
    void leaveBy(const char* operation) {
        ASSERT_TRUE(scene().find(GetParam().name)->getComponent<Behaviour>()->runOperation(operation, ""));
        frames(1);
    }
};

TEST_P(CargoUnlock, LeavingDuringTheWaitBeforeThePanelKeepsTheNextLevelOpen) {
    for (const char* operation : {"Home", "Levels", "Restart"}) {
        // Progress goes back to 2 for each way of leaving, so each pass has to raise it again:
        // finishing level 3 gives 3 + 1 = 4.
        PlayerPrefs::setInt("levels", 2);
        start(3);
        *GetParam().completed = true;
        frames(2);
        EXPECT_EQ(PlayerPrefs::getInt("levels"), 4) << operation;
        leaveBy("Pause");  // refused: the level is ending
        leaveBy(operation);
        // Long enough for anything left over from the abandoned wait to show itself; the saved
        // values must still stand.
        frames(200);
        EXPECT_EQ(PlayerPrefs::getInt("level3"), 1) << operation;
        EXPECT_EQ(PlayerPrefs::getInt("levels"), 4) << operation;
    }
}

TEST_P(CargoUnlock, ProgressNeverGoesBackNorPastTheLastLevel) {
    PlayerPrefs::setInt("levels", 7);
    start(3);
    *GetParam().completed = true;
    frames(2);
    EXPECT_EQ(PlayerPrefs::getInt("levels"), 7) << "an older level does not lower the progress";

    // Level 10 has no successor, so progress stays at 7 instead of becoming 11, while the level's
    // own key is still saved.
    start(10);
    *GetParam().completed = true;
    frames(2);
    EXPECT_EQ(PlayerPrefs::getInt("levels"), 7);
    EXPECT_EQ(PlayerPrefs::getInt("level10"), 1);
}

TEST_P(CargoUnlock, AFailedLevelOpensNothing) {
    PlayerPrefs::setInt("levels", 2);
    start(2);
    *GetParam().failed = true;
    // A second outlasts the wait before the fail panel, so Home is used from the panel itself.
    runFor(1.0);
    ASSERT_TRUE(scene().find("FailPanel")->activeSelf());
    leaveBy("Home");
    EXPECT_EQ(PlayerPrefs::getInt("levels"), 2);
}

INSTANTIATE_TEST_SUITE_P(Scenes, CargoUnlock,
                         ::testing::Values(CargoScene{"GamePlay", buildGamePlayScene, &GamePlay::iscompleted, &GamePlay::isFailed},
                                           CargoScene{"GamePlay1", buildGamePlay1Scene, &GamePlay1::iscompleted, &GamePlay1::isFailed}),
                         [](const auto& tested) { return std::string(tested.param.name); });

}  // namespace
