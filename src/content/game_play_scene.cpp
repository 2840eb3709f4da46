// The cargo level scene: the controller, the truck and its camera, the ten level roots with their
// goal zones, the six cargo groups, the ground, the music and the UI.
//
// The courses are placeholders: each level holds only a goal zone straight ahead of its start.

#include <array>
#include <string>
#include <utility>

#include "content/game_play_ui.h"
#include "content/scene_list.h"
#include "content/sound_library.h"
#include "platform/audio.h"
#include "platform/game_object.h"
#include "platform/scene.h"
#include "platform/vehicle.h"
#include "play/Detection.h"
#include "play/GamePlay.h"
#include "play/cargo_levels.h"

namespace {

constexpr float kGoalDistance = 40.0f;  // metres ahead of the start, along the start heading
constexpr Vec3 kGoalZoneSize{10.0f, 4.0f, 14.0f};
constexpr int kCratesPerGroup = 3;

using ObjectField = GameObject* GamePlay::*;

constexpr std::array<ObjectField, kCargoLevelCount> kLevelRootFields{
    &GamePlay::Lvl1, &GamePlay::Lvl2, &GamePlay::Lvl3, &GamePlay::Lvl4, &GamePlay::Lvl5,
    &GamePlay::Lvl6, &GamePlay::Lvl7, &GamePlay::Lvl8, &GamePlay::Lvl9, &GamePlay::Lvl10};

constexpr std::array<std::pair<const char*, ObjectField>, kCargoGroupCount> kCargoGroupFields{{
    {"box", &GamePlay::box},
    {"barells", &GamePlay::barells},
    {"wood", &GamePlay::wood},
    {"tabels", &GamePlay::tabels},
    {"container", &GamePlay::container},
    {"boxx", &GamePlay::boxx},
}};

void makeGround(Scene& scene) {
    GameObject& ground = scene.createObject("Ground");
    ground.transform().setLocalPosition({0.0f, 57.5f, 0.0f});
    ground.transform().setLocalScale({2400.0f, 1.0f, 2400.0f});
}

GameObject& makeTruck(Scene& scene) {
    GameObject& truck = scene.createObject("Truck");
    truck.setTag("Player");
    truck.transform().setLocalPosition({0.0f, 58.0f, 0.0f});
    truck.addComponent<Detection>();
    return truck;
}

GameObject& makeFollowCamera(Scene& scene, GameObject& truck) {
    GameObject& cameraObject = scene.createObject("_camera");
    auto& camera = cameraObject.addComponent<VehicleCamera>();
    camera.target = &truck;
    cameraObject.transform().setLocalPosition(truck.transform().position() + Vec3(0.0f, camera.height, -camera.distance));
    return cameraObject;
}

// Level n's root with its goal zone, placed along the start heading of row n.
GameObject& makeLevelRoot(Scene& scene, int levelNo) {
    const std::string name = "Lvl" + std::to_string(levelNo);
    GameObject& root = scene.createObject(name);
    const CargoLevelRow& row = *cargoLevelRow(gamePlayCargoLevels(), levelNo);
    const Quat heading = quatFromEuler({0.0f, row.startRotation.y, 0.0f});

    GameObject& goal = scene.createObject(name + "Parking", &root);
    goal.setTag("parking");
    goal.transform().setLocalPosition(row.startPosition + heading * Vec3(0.0f, 0.0f, kGoalDistance));
    goal.transform().setLocalRotation(heading);
    goal.transform().setLocalScale(kGoalZoneSize);

    root.setActive(false);
    return root;
}

GameObject& makeCargoGroup(Scene& scene, const std::string& name) {
    GameObject& group = scene.createObject(name);
    for (int i = 0; i < kCratesPerGroup; ++i) {
        GameObject& crate = scene.createObject(name + "Crate" + std::to_string(i + 1), &group);
        crate.setTag("Box");
        crate.transform().setLocalPosition({static_cast<float>(i - 1) * 0.7f, 1.6f, -1.2f});
        crate.transform().setLocalScale(Vec3(0.6f));
    }
    group.setActive(false);
    return group;
}

GameObject& makeLevelMusic(Scene& scene) {
    GameObject& music = scene.createObject("Music");
    auto& source = music.addComponent<AudioSource>();
    source.loop = true;
    source.playOnAwake = false;  // the controller picks the clip and starts it
    source.volume = 0.7f;
    return music;
}

}  // namespace

void buildGamePlayScene(Scene& scene) {
    scene.renderSettings().fog = false;

    GamePlay& controller = scene.createObject("GamePlay").addComponent<GamePlay>();
    makeGround(scene);
    controller.playerTag = &makeTruck(scene);
    controller._camera = &makeFollowCamera(scene, *controller.playerTag);
    for (int levelNo = 1; levelNo <= kCargoLevelCount; ++levelNo)
        controller.*kLevelRootFields[static_cast<std::size_t>(levelNo - 1)] = &makeLevelRoot(scene, levelNo);
    for (const auto& [name, field] : kCargoGroupFields) controller.*field = &makeCargoGroup(scene, name);
    controller.Music = &makeLevelMusic(scene);
    controller.GameplayClip = levelMusicClips();

    buildGamePlayUi(scene, controller);
}
