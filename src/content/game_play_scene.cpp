// The two cargo level scenes, "GamePlay" and its timed variant "GamePlay1": the controller, the
// truck and its camera, the ten courses under their level roots, the six cargo groups, the music
// and the UI. Both hold the same courses, each set at its own controller's start points.

#include <array>
#include <string>
#include <utility>

#include "content/course_builder.h"
#include "content/course_data.h"
#include "content/game_play_ui.h"
#include "content/level_scene_parts.h"
#include "content/scene_list.h"
#include "content/sound_library.h"
#include "front/LevelLock.h"
#include "front/LevelSelection.h"
#include "platform/audio.h"
#include "platform/game_object.h"
#include "platform/scene.h"
#include "play/Detection.h"
#include "play/Detection1.h"
#include "play/GamePlay.h"
#include "play/GamePlay1.h"
#include "play/LevelStopwatch.h"
#include "play/Zameen.h"
#include "play/Zameen1.h"
#include "play/cargo_levels.h"

namespace {

// Lets the shared code below write to the fields of GamePlay or GamePlay1 through one table per
// controller type.
template <class Controller>
using ObjectField = GameObject* Controller::*;

// Entry levelNo - 1 belongs to level levelNo, so the order must match the level numbers.
template <class Controller>
constexpr std::array<ObjectField<Controller>, kCargoLevelCount> kLevelRootFields{
    &Controller::Lvl1, &Controller::Lvl2, &Controller::Lvl3, &Controller::Lvl4, &Controller::Lvl5,
    &Controller::Lvl6, &Controller::Lvl7, &Controller::Lvl8, &Controller::Lvl9, &Controller::Lvl10};

// Pairs the name given to makeCargoGroup with the controller field that receives the group. A
// wrong pairing would still compile, since the fields share one type.
template <class Controller>
constexpr std::array<std::pair<const char*, ObjectField<Controller>>, kCargoGroupCount> kCargoGroupFields{{
    {"box", &Controller::box},
    {"barells", &Controller::barells},
    {"wood", &Controller::wood},
    {"tabels", &Controller::tabels},
    {"container", &Controller::container},
    {"boxx", &Controller::boxx},
}};

// Each scene hands its own function to the courses through CourseRules, which is how the shared
// code gives the ground a different component in each.
void addZameen(GameObject& ground) { ground.addComponent<Zameen>(); }
void addZameen1(GameObject& ground) { ground.addComponent<Zameen1>(); }

// The courses, the cargo groups and the object that opens the next level in the cargo list.
template <class Controller>
void buildCargoContent(Scene& scene, Controller& controller, GameObject& truck, const CargoLevelTable& table,
                       const CourseRules& rules) {
    // Levels count from 1 while the field array counts from 0, hence the subtraction below. The
    // table must have a row for each number, as the lookup is dereferenced unchecked.
    for (int levelNo = 1; levelNo <= kCargoLevelCount; ++levelNo) {
        const CargoLevelRow& row = *cargoLevelRow(table, levelNo);
        // A cargo row stores a full start rotation, and the course takes only its y part as the
        // heading. The last flag marks the one course whose number equals the static LevelNo
        // during this build.
        controller.*kLevelRootFields<Controller>[static_cast<std::size_t>(levelNo - 1)] =
            &buildCourse(scene, "Lvl" + std::to_string(levelNo), cargoCourse(levelNo),
                         {row.startPosition, row.startRotation.y},
                         {rules.groundRule, rules.failFlag, levelNo == LevelSelection::LevelNo});
    }
    for (const auto& [name, field] : kCargoGroupFields<Controller>) controller.*field = &makeCargoGroup(scene, name, truck);

    // The object starts inactive and the controller holds the pointer to it, so LevelLock waits on
    // an object that can be switched on later.
    GameObject& lock = scene.createObject("levelLock");
    lock.addComponent<LevelLock>();
    lock.setActive(false);
    controller.levelLock = &lock;
}

// Used by GamePlay alone, which gets its clips separately through GameplayClip. GamePlay1 takes
// makeSwitchedLevelMusic instead.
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
    GameObject& truck = makeLevelTruck(scene);
    // Detection needs the wheel models, which are looked up on the truck, so the truck has to be
    // built first.
    truck.addComponent<Detection>().WheelModels = truckWheelModels(truck);
    controller.playerTag = &truck;
    controller._camera = &makeFollowCamera(scene, truck, CameraFraming::TruckAndLoad);
    // The table gives GamePlay its own start points, while the courses themselves come from
    // cargoCourse in both scenes.
    buildCargoContent(scene, controller, truck, gamePlayCargoLevels(), {addZameen, &GamePlay::isFailed});
    controller.Music = &makeLevelMusic(scene);
    controller.GameplayClip = levelMusicClips();

    // Assigns the panels, bar, marker and loading panel to the controller itself, so nothing is
    // returned to copy here.
    buildGamePlayUi(scene, controller);
}

void buildGamePlay1Scene(Scene& scene) {
    scene.renderSettings().fog = false;

    GamePlay1& controller = scene.createObject("GamePlay1").addComponent<GamePlay1>();
    GameObject& truck = makeLevelTruck(scene);
    // Detection1 in Detection's place: one barrier contact fails only the timed level.
    truck.addComponent<Detection1>();
    controller._camera = &makeFollowCamera(scene, truck, CameraFraming::TruckAndLoad);
    // The fail flag is GamePlay1's own static, so a failure here does not set the flag that
    // GamePlay's courses use.
    buildCargoContent(scene, controller, truck, gamePlay1CargoLevels(), {addZameen1, &GamePlay1::isFailed});
    controller.music = &makeSwitchedLevelMusic(scene);

    // Both the bar and the countdown are requested, so the pointers copied below are set. The
    // loading panel and control switch are left out.
    const LevelUi ui = buildLevelUi(scene, controller, {.progressBar = true, .timer = true});
    controller.PausePanel = ui.PausePanel;
    controller.FailPanel = ui.FailPanel;
    controller.CompletePanel = ui.CompletePanel;
    controller.healthbar = ui.healthbar;
    controller.parkingimage = ui.parkingimage;
    controller.timer = ui.timer;
    controller.stopwatch = ui.stopwatch;
    // The stopwatch is created without a mode being chosen, so the scene sets it here; the parking
    // scene does the same with its own value.
    controller.stopwatch->mode = TimedMode::Cargo;
}
