/*
 * Builds a bare cargo level in code and lets tests start it and look inside. startLevel stores the
 * level number, loads the scene through buildScene and runs one frame, in which the controller
 * sets the level up. buildScene takes the fog and the music clips from the static options, so a
 * test must change them after SetUp and before startLevel. SetUp restores the options and the
 * build count, because static members outlive a single test.
 */
#include "play/cargo_level_fixture.h"

#include <stdexcept>

#include "front/LevelSelection.h"
#include "platform/ads_manager.h"
#include "platform/scene.h"
#include "platform/vehicle.h"
#include "play/Detection.h"

namespace {

void markerScene(Scene& scene) { scene.createObject("Marker"); }

GameObject& inactiveObject(Scene& scene, const char* name) {
    GameObject& object = scene.createObject(name);
    object.setActive(false);
    return object;
}

}  // namespace

const std::vector<const AudioClip*>& CargoLevelTest::fixtureClips() {
    // Both the clips and the list are static, so the pointers handed to the controller stay valid
    // across scenes and tests.
    static const AudioClip clips[] = {{"fixture_a", 10.0f, 22050, nullptr}, {"fixture_b", 12.0f, 22050, nullptr}, {"fixture_c", 14.0f, 22050, nullptr}};
    static const std::vector<const AudioClip*> list{&clips[0], &clips[1], &clips[2]};
    return list;
}

void CargoLevelTest::SetUp() {
    options = CargoFixtureOptions{fixtureClips(), false};
    builds = 0;
    addScene("LevelSelection", markerScene);
    addScene("MainMenu", markerScene);
}

void CargoLevelTest::buildScene(Scene& scene) {
    ++builds;
    scene.renderSettings().fog = options.sceneFog;
    GamePlay& gp = scene.createObject("GamePlay").addComponent<GamePlay>();

    GameObject& truck = scene.createObject("Truck");
    truck.setTag("Player");
    truck.transform().setPosition(kFixtureTruckPosition);
    truck.transform().setEulerAngles(kFixtureTruckEuler);
    truck.addComponent<Detection>();
    gp.playerTag = &truck;

    // Pointers to members let one loop fill ten separate fields. Both arrays must keep the same
    // order: index 6 puts the object named "Lvl7" into the field Lvl7.
    GameObject* GamePlay::*const roots[] = {&GamePlay::Lvl1, &GamePlay::Lvl2, &GamePlay::Lvl3, &GamePlay::Lvl4,
                                            &GamePlay::Lvl5, &GamePlay::Lvl6, &GamePlay::Lvl7, &GamePlay::Lvl8,
                                            &GamePlay::Lvl9, &GamePlay::Lvl10};
    const char* rootNames[] = {"Lvl1", "Lvl2", "Lvl3", "Lvl4", "Lvl5", "Lvl6", "Lvl7", "Lvl8", "Lvl9", "Lvl10"};
    for (int i = 0; i < 10; ++i) gp.*roots[i] = &inactiveObject(scene, rootNames[i]);

    gp.box = &inactiveObject(scene, "box");
    gp.barells = &inactiveObject(scene, "barells");
    gp.wood = &inactiveObject(scene, "wood");
    gp.tabels = &inactiveObject(scene, "tabels");
    gp.container = &inactiveObject(scene, "container");
    gp.boxx = &inactiveObject(scene, "boxx");

    gp.FailPanel = &inactiveObject(scene, "FailPanel");
    gp.CompletePanel = &inactiveObject(scene, "CompletePanel");
    gp.PausePanel = &inactiveObject(scene, "PausePanel");
    gp.loadingPanel = &inactiveObject(scene, "loadingPanel");
    gp.parkingimage = &inactiveObject(scene, "parkingimage");

    GameObject& camera = scene.createObject("_camera");
    camera.addComponent<VehicleCamera>().target = &truck;
    gp._camera = &camera;

    auto& bar = scene.createObject("healthbar").addComponent<UiImage>();
    bar.filled = true;
    bar.fillAmount = 0.0f;
    gp.healthbar = &bar;

    GameObject& music = scene.createObject("Music");
    // Keeps the source silent on its own, so music heard in a test was started by the controller.
    music.addComponent<AudioSource>().playOnAwake = false;
    gp.Music = &music;
    gp.GameplayClip = options.clips;
}

void CargoLevelTest::startLevel(int levelNo) {
    // Must come before the load, since the controller sets up the level by this number at
    // start-up.
    LevelSelection::LevelNo = levelNo;
    loadScene("Cargo", buildScene);
    frames(1);
}

GamePlay& CargoLevelTest::controller() { return *object("GamePlay").getComponent<GamePlay>(); }

GameObject& CargoLevelTest::object(const std::string& name) {
    GameObject* found = scene().find(name);
    // Throwing names the missing object and fails the test, where a null pointer would crash it.
    if (!found) throw std::runtime_error("no object '" + name + "' in scene " + scene().name());
    return *found;
}

std::vector<std::string> CargoLevelTest::takeAds() { return AdsManager::instance().takeCalls(); }
