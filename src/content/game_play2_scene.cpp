// The two parking level scenes, "GamePlay2" and its timed variant "GamePlay22": the controller,
// the truck and its camera, the ten parking courses under their level roots, the four cargo
// groups, the music and the UI.

#include <array>
#include <string>
#include <utility>

#include "content/course_builder.h"
#include "content/course_data.h"
#include "content/game_play_ui.h"
#include "content/level_scene_parts.h"
#include "content/scene_list.h"
#include "front/LevelSelection2.h"
#include "platform/game_object.h"
#include "platform/scene.h"
#include "play/Detection2.h"
#include "play/Detection22.h"
#include "play/GamePlay2.h"
#include "play/GamePlay22.h"
#include "play/LevelStopwatch.h"
#include "play/Zameen2.h"
#include "play/Zameen22.h"
#include "play/course_levels.h"

namespace {

// A pointer to a member lets one builder fill the level root and cargo fields of whichever
// controller type it is instantiated for.
template <class Controller>
using ObjectField = GameObject* Controller::*;

// Indexed by level number minus one, so the order here must follow the levels: Level1 sits at
// index 0 and Level10 at index 9.
template <class Controller>
constexpr std::array<ObjectField<Controller>, kCourseLevelCount> kLevelRootFields{
    &Controller::Level1, &Controller::Level2, &Controller::Level3, &Controller::Level4, &Controller::Level5,
    &Controller::Level6, &Controller::Level7, &Controller::Level8, &Controller::Level9, &Controller::Level10};

template <class Controller>
constexpr std::array<std::pair<const char*, ObjectField<Controller>>, kParkingCargoGroupCount> kCargoGroupFields{{
    {"box", &Controller::box},
    {"boxx", &Controller::boxx},
    {"container", &Controller::container},
    {"tabels", &Controller::tabels},
}};

// The two scenes differ in this ground component, so each passes its own function down to
// buildCourse as the ground rule.
void addZameen2(GameObject& ground) { ground.addComponent<Zameen2>(); }
void addZameen22(GameObject& ground) { ground.addComponent<Zameen22>(); }

// Fills the fields both parking controllers share and returns the UI, so that the timed scene can
// take the countdown and stopwatch from it as well.
template <class Controller>
LevelUi buildParkingScene(Scene& scene, Controller& controller, GameObject& truck, GroundRule groundRule,
                       const LevelUiOptions& uiOptions) {
    const CourseRules rules{groundRule, &Controller::isFailed};
    for (int levelNo = 1; levelNo <= kCourseLevelCount; ++levelNo) {
        // The row is dereferenced without a check, so parkingLevels() must hold a row for each
        // number from 1 to kCourseLevelCount.
        const CourseLevelRow& row = *courseLevelRow(parkingLevels(), levelNo);
        // The last flag is true only for the course whose number equals the static LevelsNo when
        // the scene is built. With LevelsNo at 3, the third course gets true and the other nine
        // false.
        controller.*kLevelRootFields<Controller>[static_cast<std::size_t>(levelNo - 1)] = &buildCourse(
            scene, "Level" + std::to_string(levelNo), parkingCourse(levelNo), {row.startPosition, row.heading},
            {rules.groundRule, rules.failFlag, levelNo == LevelSelection2::LevelsNo});
    }
    for (const auto& [name, field] : kCargoGroupFields<Controller>) controller.*field = &makeCargoGroup(scene, name, truck);
    makeFollowCamera(scene, truck);
    controller.music = &makeSwitchedLevelMusic(scene);

    const LevelUi ui = buildLevelUi(scene, controller, uiOptions);
    controller.PausePanel = ui.PausePanel;
    controller.FailPanel = ui.FailPanel;
    controller.CompletePanel = ui.CompletePanel;
    return ui;
}

}  // namespace

void buildGamePlay2Scene(Scene& scene) {
    GamePlay2& controller = scene.createObject("GamePlay2").addComponent<GamePlay2>();
    GameObject& truck = makeLevelTruck(scene);
    truck.addComponent<Detection2>();
    buildParkingScene(scene, controller, truck, addZameen2, {});
}

void buildGamePlay22Scene(Scene& scene) {
    GamePlay22& controller = scene.createObject("GamePlay22").addComponent<GamePlay22>();
    GameObject& truck = makeLevelTruck(scene);
    truck.addComponent<Detection22>();
    // The timer option makes buildLevelUi create both the countdown text and the stopwatch.
    // Without it both pointers stay null, and setting the mode below would dereference null.
    const LevelUi ui = buildParkingScene(scene, controller, truck, addZameen22, {.timer = true});
    controller.timer = ui.timer;
    controller.stopwatch = ui.stopwatch;
    controller.stopwatch->mode = TimedMode::Parking;
}
