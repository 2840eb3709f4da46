// The "GamePlay" scene as built for the game: the controller's fields, the placeholder courses,
// the buttons, and one level played from start to the next level.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "content/scene_list.h"
#include "content/sound_library.h"
#include "fixtures/engine_fixture.h"
#include "front/LevelLock.h"
#include "front/LevelSelection.h"
#include "platform/audio.h"
#include "platform/mobile_controls.h"
#include "platform/physics.h"
#include "platform/player_prefs.h"
#include "platform/render_settings.h"
#include "platform/time.h"
#include "platform/ui.h"
#include "platform/vehicle.h"
#include "play/Detection.h"
#include "play/GamePlay.h"
#include "play/cargo_levels.h"

namespace {

// A scene with a single object, enough for a button that leaves the level to have somewhere to go.
void markerScene(Scene& scene) { scene.createObject("Marker"); }

// Runs the real scene builder. Tests that call load alone see the scene as built, and those that
// also run a frame see it after the controller has started.
class GamePlayScene : public EngineFixture {
protected:
    // The list and the main menu must be registered under these names before a test presses Levels
    // or Home.
    void SetUp() override {
        addScene("LevelSelection", markerScene);
        addScene("MainMenu", markerScene);
    }
    // The level number is set before the scene is built, so the controller finds it when it
    // starts. Level 0 is for tests that look only at the built scene.
    void load(int levelNo) {
        LevelSelection::LevelNo = levelNo;
        loadScene("GamePlay", buildGamePlayScene);
    }
    // Looked up anew on each call, because a reload replaces the controller. A reference kept from
    // before a load must not be used after it.
    GamePlay& controller() { return *scene().find("GamePlay")->getComponent<GamePlay>(); }

    // Every button of the scene with the name of the panel (or overlay) it sits on.
    std::map<std::string, std::set<std::string>> operationsByPanel() {
        std::map<std::string, std::set<std::string>> found;
        scene().forEachObject([&](GameObject& object) {
            const auto* button = object.getComponent<UiButton>();
            if (!button) return;
            const GameObject* holder = object.parent();
            found[holder ? holder->name() : std::string("(root)")].insert(button->operation);
        });
        return found;
    }
};

using ObjectField = GameObject* GamePlay::*;

// A pointer to member lets one loop read every object field, with the name and active state it
// should have.
struct FieldCase {
    ObjectField field;
    const char* name;
    bool activeAtLoad;
};

// No frame is run after the load, so these are the states the builder leaves, before the
// controller shows any level root or cargo.
TEST_F(GamePlayScene, FieldsNameTheirObjectsInTheirStartingState) {
    load(0);
    GamePlay& gp = controller();
    const FieldCase fields[] = {
        {&GamePlay::Lvl1, "Lvl1", false},
        {&GamePlay::Lvl2, "Lvl2", false},
        {&GamePlay::Lvl3, "Lvl3", false},
        {&GamePlay::Lvl4, "Lvl4", false},
        {&GamePlay::Lvl5, "Lvl5", false},
        {&GamePlay::Lvl6, "Lvl6", false},
        {&GamePlay::Lvl7, "Lvl7", false},
        {&GamePlay::Lvl8, "Lvl8", false},
        {&GamePlay::Lvl9, "Lvl9", false},
        {&GamePlay::Lvl10, "Lvl10", false},
        {&GamePlay::box, "box", false},
        {&GamePlay::barells, "barells", false},
        {&GamePlay::wood, "wood", false},
        {&GamePlay::tabels, "tabels", false},
        {&GamePlay::container, "container", false},
        {&GamePlay::boxx, "boxx", false},
        {&GamePlay::FailPanel, "FailPanel", false},
        {&GamePlay::CompletePanel, "CompletePanel", false},
        {&GamePlay::PausePanel, "PausePanel", false},
        {&GamePlay::loadingPanel, "loadingPanel", false},
        {&GamePlay::parkingimage, "parkingimage", false},
        {&GamePlay::_camera, "_camera", true},
        {&GamePlay::playerTag, "Truck", true},
        {&GamePlay::Music, "Music", true},
        {&GamePlay::levelLock, "levelLock", false},
    };
    for (const FieldCase& c : fields) {
        SCOPED_TRACE(c.name);
        GameObject* object = gp.*c.field;
        ASSERT_NE(object, nullptr);
        EXPECT_EQ(object->name(), c.name);
        // The walk includes inactive objects, and it has to: most of these are inactive. Each must
        // count exactly itself, since a second object of that name would make a lookup by name
        // ambiguous.
        int named = 0;
        scene().forEachObject([&](const GameObject& other) { named += other.name() == c.name ? 1 : 0; });
        EXPECT_EQ(named, 1) << "a field's object has a name of its own in the scene";
        // This reads the object's own switch and leaves its parents out of it.
        EXPECT_EQ(object->activeSelf(), c.activeAtLoad);
    }

    ASSERT_NE(gp.healthbar, nullptr);
    EXPECT_EQ(gp.healthbar->gameObject().name(), "healthbar");
    EXPECT_TRUE(gp.healthbar->filled);
    EXPECT_EQ(gp.healthbar->fillAmount, 0.0f);

    // Other code finds the truck by this tag, not by its object name "Truck".
    EXPECT_EQ(gp.playerTag->tag(), "Player");
    EXPECT_NE(gp.playerTag->getComponent<Detection>(), nullptr);
    const auto* camera = gp._camera->getComponent<VehicleCamera>();
    ASSERT_NE(camera, nullptr);
    // Without its target the camera would have no truck to follow.
    EXPECT_EQ(camera->target, gp.playerTag);
    EXPECT_NE(gp.Music->getComponent<AudioSource>(), nullptr);
    EXPECT_EQ(gp.GameplayClip, levelMusicClips());
    EXPECT_NE(gp.levelLock->getComponent<LevelLock>(), nullptr);
    EXPECT_FALSE(renderSettings().fog);
}

TEST_F(GamePlayScene, EachCargoGroupHoldsCrates) {
    load(0);
    for (const char* group : {"box", "barells", "wood", "tabels", "container", "boxx"}) {
        SCOPED_TRACE(group);
        const GameObject* object = scene().find(group);
        ASSERT_NE(object, nullptr);
        int loads = 0;
        // Only direct children are counted, and those without the "Box" tag are passed over as no
        // part of the load.
        for (const GameObject* child : object->children()) {
            if (!child->compareTag("Box")) continue;
            ++loads;
            // A load needs its own body and collider to move apart from its group, and so to be
            // able to fall off.
            EXPECT_NE(child->getComponent<Rigidbody>(), nullptr) << child->name() << " is a body of its own";
            EXPECT_NE(child->getComponent<Collider>(), nullptr) << child->name();
        }
        EXPECT_GE(loads, 1);
    }
}

// Having exactly four entries and finding the model of each of the four wheels among them rules
// out both a forgotten wheel and an extra one, as long as each wheel has a model of its own.
TEST_F(GamePlayScene, TheTrucksDetectionListsItsFourVisualWheels) {
    load(0);
    const GameObject& truck = *scene().findWithTag("Player");
    const auto* detection = truck.getComponent<Detection>();
    ASSERT_NE(detection, nullptr);
    ASSERT_EQ(detection->WheelModels.size(), 4u);
    for (const char* wheel : {"WheelFL", "WheelFR", "WheelRL", "WheelRR"}) {
        const auto* visual = scene().find(wheel)->getComponent<VehicleWheel>();
        ASSERT_NE(visual, nullptr) << wheel;
        EXPECT_NE(std::find(detection->WheelModels.begin(), detection->WheelModels.end(), visual->WheelModel),
                  detection->WheelModels.end())
            << wheel;
    }
}

TEST_F(GamePlayScene, PanelsCarryTheirButtons) {
    load(0);
    // The maps are compared whole, so a button added to any panel, or placed on a new one, has to
    // be entered here as well. The tilt buttons belong to the driving controls and not to the
    // level controller.
    const std::map<std::string, std::set<std::string>> expected{
        {"Overlay", {"Pause", "ChangeControl"}},
        {"PausePanel", {"Resume", "Restart", "Home"}},
        {"FailPanel", {"Replay", "Levels", "Home"}},
        {"CompletePanel", {"Next", "Replay", "Levels", "Home"}},
        {"tiltControls", {"Calibrate", "TiltLess", "TiltMore"}},
    };
    EXPECT_EQ(operationsByPanel(), expected);
}

// Works in two passes. The first notes every button's operation and which of the two targets it
// has; the second runs each one in a level of its own.
TEST_F(GamePlayScene, EveryButtonRunsAnOperationOfTheControllerOrOfTheDrivingControls) {
    load(3);
    std::vector<std::pair<std::string, bool>> operations;  // operation, bound to the level controller
    // Valid for the first pass only, since the loads in the second replace this object.
    Behaviour* drivingControls = scene().find("MobileControls")->getComponent<MobileControls>();
    scene().forEachObject([&](GameObject& object) {
        if (const auto* button = object.getComponent<UiButton>()) {
            EXPECT_TRUE(button->target == &controller() || button->target == drivingControls) << object.name();
            // The name and a flag are copied instead of the button's address, because the button
            // is gone after the next load.
            operations.emplace_back(button->operation, button->target == &controller());
        }
    });
    ASSERT_FALSE(operations.empty());
    for (const auto& [operation, ofController] : operations) {
        SCOPED_TRACE(operation);
        load(3);  // a fresh level for each, since most leave or reload
        frames(1);
        // The target is looked up again in the scene just loaded. The cast gives both branches the
        // common type Behaviour.
        Behaviour& target = ofController ? static_cast<Behaviour&>(controller())
                                         : *scene().find("MobileControls")->getComponent<MobileControls>();
        EXPECT_TRUE(target.runOperation(operation, "")) << "its target has no operation " << operation;
    }
}

TEST_F(GamePlayScene, ShownButtonsCanBeTapped) {
    load(3);
    frames(1);
    GamePlay& gp = controller();
    // The overlay alone, then each panel shown over it on its own.
    for (GameObject* shown : {static_cast<GameObject*>(nullptr), gp.PausePanel, gp.FailPanel, gp.CompletePanel}) {
        // One panel at a time, for an open one could cover the buttons of the next.
        if (shown) shown->setActive(true);
        const GameObject& holder = shown ? *shown : *scene().find("Overlay");
        SCOPED_TRACE(holder.name());
        int checked = 0;
        for (const GameObject* child : holder.children()) {
            auto* button = child->getComponent<UiButton>();
            if (!button) continue;
            ++checked;
            // Tapping the middle of the button must reach that very button. An element lying over
            // it, or a place off the screen, gives a different result.
            EXPECT_EQ(Ui::hitTest(Ui::screenRect(*child).centre()), button)
                << child->name() << " is off screen or covered";
        }
        // Guards against a holder whose buttons have all gone, where the loop would pass without
        // checking anything.
        EXPECT_GE(checked, 2);
        if (shown) shown->setActive(false);
    }
}

// Follows one win through all its stages: the truck in the zone, the full bar, the saved key, the
// panel, the tap on Next, the delayed reload and the start of level 2.
TEST_F(GamePlayScene, LevelOneWonThenNextSetsUpLevelTwo) {
    Detection::NoIdea = true;  // left over from an earlier level: the truck clears it
    load(1);
    frames(1);
    EXPECT_FALSE(Detection::NoIdea);
    // The expected start comes from the same table of levels as the game's, so moving a start
    // position there needs no change here.
    const CargoLevelRow& first = *cargoLevelRow(gamePlayCargoLevels(), 1);
    EXPECT_EQ(scene().find("Truck")->transform().position(), first.startPosition);
    EXPECT_TRUE(scene().find("Lvl1")->activeInHierarchy());
    EXPECT_TRUE(scene().find("boxx")->activeInHierarchy());
    EXPECT_TRUE(scene().find("Music")->getComponent<AudioSource>()->isPlaying());

    Detection::NoIdea = true;  // the truck drives into the goal zone
    // The bar needs 5 s; the extra 0.1 s covers the frame that rounds it up to 1 and the one that
    // acts on the completion.
    runFor(5.1);
    EXPECT_EQ(PlayerPrefs::getInt("level1"), 1);
    EXPECT_EQ(logCount("unlock"), 1u);
    // The panel and the "levels" entry are checked only now, a second later, since the panel comes
    // up after a delay.
    runFor(1.0);
    EXPECT_TRUE(scene().find("CompletePanel")->activeInHierarchy());
    EXPECT_EQ(PlayerPrefs::getInt("levels"), 2) << "the won level opens the next level in the list";

    UiButton* next = Ui::findButton("Next", true);
    ASSERT_NE(next, nullptr);
    // The tap goes through the screen position like a player's, so it also proves that the button
    // can be reached and is bound to the controller.
    ASSERT_EQ(Ui::tap(Ui::screenRect(next->gameObject()).centre()), next);
    EXPECT_EQ(LevelSelection::LevelNo, 2);
    EXPECT_TRUE(scene().find("loadingPanel")->activeInHierarchy());
    // The reload comes 3 s after the press, and the single frame after it lets the new controller
    // start and show level 2.
    runFor(3.0);
    frames(1);
    EXPECT_EQ(scene().name(), "GamePlay");
    EXPECT_TRUE(scene().find("Lvl2")->activeInHierarchy());
    EXPECT_FALSE(scene().find("Lvl1")->activeInHierarchy());
    EXPECT_TRUE(scene().find("tabels")->activeInHierarchy());
    // The scene is built without fog, so it must have been switched on by the start of level 2.
    EXPECT_TRUE(renderSettings().fog);
    // This is the new controller's bar, which must begin empty although the old one was full.
    EXPECT_EQ(controller().healthbar->fillAmount, 0.0f);
    EXPECT_FALSE(scene().find("CompletePanel")->activeInHierarchy());
}

}  // namespace
