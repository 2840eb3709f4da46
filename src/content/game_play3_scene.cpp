// The stunt level scene "GamePlay3": the controller with its four skies, the truck and its
// camera, the ten stunt courses (eight of them tens of kilometres out), a spray at each goal,
// the music and the UI.

#include <array>
#include <string>

#include "content/course_builder.h"
#include "content/course_data.h"
#include "content/game_play_ui.h"
#include "content/level_scene_parts.h"
#include "content/scene_list.h"
#include "front/LevelSelection3.h"
#include "platform/game_object.h"
#include "platform/render.h"
#include "platform/scene.h"
#include "play/Detection3.h"
#include "play/GamePlay3.h"
#include "play/course_levels.h"

namespace {

using LevelField = GameObject* GamePlay3::*;
using SprayField = GameObject* Detection3::*;

// Index 0 is level 1. The loop in buildGamePlay3Scene uses the same index here and in
// kSprayFields, so both arrays must stay in level order.
constexpr std::array<LevelField, kCourseLevelCount> kLevelRootFields{
    &GamePlay3::Levels1, &GamePlay3::Levels2, &GamePlay3::Levels3, &GamePlay3::Levels4, &GamePlay3::Levels5,
    &GamePlay3::Levels6, &GamePlay3::Levels7, &GamePlay3::Levels8, &GamePlay3::Levels9, &GamePlay3::Levels10};

constexpr std::array<SprayField, kCourseLevelCount> kSprayFields{
    &Detection3::spray1, &Detection3::spray2, &Detection3::spray3, &Detection3::spray4, &Detection3::spray5,
    &Detection3::spray6, &Detection3::spray7, &Detection3::spray8, &Detection3::spray9, &Detection3::spray10};

// A burst of coloured spray over the goal bay, shown when the truck arrives.
GameObject& makeSpray(Scene& scene, int levelNo, Vec3 at) {
    // The object name carries the level number, so level 4 gets "spray4", matching the Detection3
    // field it is stored in.
    GameObject& spray = scene.createObject("spray" + std::to_string(levelNo));
    spray.transform().setPosition(at);
    spray.transform().setEulerAngles({-90.0f, 0.0f, 0.0f});  // forward points up
    auto& particles = spray.addComponent<ParticleSystem>();
    particles.color = {1.0f, 0.75f, 0.2f, 1.0f};
    particles.emissionRate = 120.0f;
    particles.lifetime = 1.6f;
    particles.startSpeed = 9.0f;
    particles.spread = 0.5f;
    particles.startSize = 0.25f;
    // Switched off only after the particle settings are complete; each of the ten sprays starts
    // hidden.
    spray.setActive(false);
    return spray;
}

}  // namespace

void buildGamePlay3Scene(Scene& scene) {
    GamePlay3& controller = scene.createObject("GamePlay3").addComponent<GamePlay3>();
    controller.skyboxes = {"Day", "Sunset", "Overcast", "Dusk"};

    GameObject& truck = makeLevelTruck(scene);
    // The reference is kept because the course loop below fills this component's spray fields one
    // level at a time.
    auto& detection = truck.addComponent<Detection3>();
    makeFollowCamera(scene, truck);

    for (int levelNo = 1; levelNo <= kCourseLevelCount; ++levelNo) {
        const CourseLevelRow& row = *courseLevelRow(stuntLevels(), levelNo);
        // One start serves both the course and its goal point. Working the spray's position out
        // from a different start would move it off the goal, by kilometres for the distant
        // courses.
        const CourseStart start{row.startPosition, row.heading};
        const CourseRow& course = stuntCourse(levelNo);
        const auto index = static_cast<std::size_t>(levelNo - 1);
        // Stunt courses pass no ground rule, hence the null. The last flag is true for the single
        // course matching the static LevelssNo at build time.
        controller.*kLevelRootFields[index] =
            &buildCourse(scene, "Levels" + std::to_string(levelNo), course, start,
                         {nullptr, &GamePlay3::isFailed, levelNo == LevelSelection3::LevelssNo});
        detection.*kSprayFields[index] = &makeSpray(scene, levelNo, courseGoalPoint(course, start));
    }
    controller.music = &makeSwitchedLevelMusic(scene);

    // Empty options leave out the progress bar, countdown, control switch and loading panel, so
    // their pointers are null and only the three panels are copied.
    const LevelUi ui = buildLevelUi(scene, controller, {});
    controller.PausePanel = ui.PausePanel;
    controller.FailPanel = ui.FailPanel;
    controller.CompletePanel = ui.CompletePanel;
}
