// Every level of the five level scenes as built for the game: the truck's start has ground under
// it that holds the truck, upright and at rest, the level's goal zone stands on the track at the
// end of its route, and the first level of each mode has something to fail on.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "content/level_routes.h"
#include "content/scene_list.h"
#include "fixtures/engine_fixture.h"
#include "front/LevelSelection.h"
#include "front/LevelSelection2.h"
#include "front/LevelSelection3.h"
#include "platform/game_object.h"
#include "platform/physics.h"
#include "platform/scene.h"
#include "platform/scenes.h"
#include "platform/vehicle.h"

namespace {

// The level to play is picked through a static of a menu class, so each row keeps that static's
// address and the fixture writes the number through it before loading the scene.
struct LevelScene {
    const char* name;
    SceneBuilder build;
    int* levelNumber;
    const char* rootPrefix;
};

// Some scenes share a static: GamePlay and GamePlay1 both go by LevelSelection::LevelNo, GamePlay2
// and GamePlay22 by LevelSelection2::LevelsNo. A number left behind after one scene's test would
// reach the other scene too, so TearDown sets it back to 0.
const LevelScene kLevelScenes[] = {
    {"GamePlay", buildGamePlayScene, &LevelSelection::LevelNo, "Lvl"},
    {"GamePlay1", buildGamePlay1Scene, &LevelSelection::LevelNo, "Lvl"},
    {"GamePlay2", buildGamePlay2Scene, &LevelSelection2::LevelsNo, "Level"},
    {"GamePlay22", buildGamePlay22Scene, &LevelSelection2::LevelsNo, "Level"},
    {"GamePlay3", buildGamePlay3Scene, &LevelSelection3::LevelssNo, "Levels"},
};

struct LevelStart {
    const LevelScene* scene;
    int level;
};

// levelStarts(10) gives 50 starts, GamePlay's levels 1 to 10 first. Each points into kLevelScenes,
// which lives as long as the program, so the parameters stay valid until the tests run.
std::vector<LevelStart> levelStarts(int lastLevel) {
    std::vector<LevelStart> starts;
    for (const LevelScene& scene : kLevelScenes)
        for (int level = 1; level <= lastLevel; ++level) starts.push_back({&scene, level});
    return starts;
}

// GamePlay22 at level 7 becomes GamePlay22Level7. GoogleTest wants these names unique and made of
// letters, digits and underscores.
std::string startName(const ::testing::TestParamInfo<LevelStart>& tested) {
    return std::string(tested.param.scene->name) + "Level" + std::to_string(tested.param.level);
}

void markerScene(Scene& scene) { scene.createObject("Marker"); }

// WithParamInterface adds only the parameter; TestWithParam would bring in testing::Test a second
// time beside EngineFixture's.
class EveryLevelLoads : public EngineFixture, public ::testing::WithParamInterface<LevelStart> {
protected:
    void SetUp() override {
        for (const char* list : {"LevelSelection", "LevelSelection2", "LevelSelection3", "MainMenu"})
            addScene(list, markerScene);
        Driver::hold({});  // pedals up, whatever an earlier test left
        *GetParam().scene->levelNumber = GetParam().level;
        loadScene(GetParam().scene->name, GetParam().scene->build);
        frames(1);
    }
    void TearDown() override {
        *GetParam().scene->levelNumber = 0;
        Driver::release();
    }

    std::string root() const { return GetParam().scene->rootPrefix + std::to_string(GetParam().level); }
    // The loaded scene must hold an object tagged Player.
    GameObject& truck() { return *scene().findWithTag("Player"); }

    // What solid ground lies under `point`, with the truck out of the way of the ray.
    bool groundUnder(Vec3 point, Physics::RaycastHit& hit) {
        GameObject& player = truck();
        player.setActive(false);
        // The ray starts 4 m above the point and runs 12 m, so it finds ground down to 8 m below
        // it.
        const bool found = Physics::raycast(point + Vec3(0.0f, 4.0f, 0.0f), {0.0f, -1.0f, 0.0f}, 12.0f, hit);
        player.setActive(true);
        return found;
    }
    // Climbs from the collider's own object through its parents. Names must match in full, so Lvl1
    // does not accept ground of Lvl10; a null collider gives false.
    bool isUnderRoot(const Collider* collider) const {
        for (const GameObject* o = collider ? &collider->gameObject() : nullptr; o; o = o->parent())
            if (o->name() == root()) return true;
        return false;
    }
};

TEST_P(EveryLevelLoads, TheTruckStandsOnItsCourseUprightAndAtRestAfterTwoSeconds) {
    const Vec3 start = truck().transform().position();
    runFor(1.0);
    const Vec3 settled = truck().transform().position();
    runFor(1.0);
    const Vec3 now = truck().transform().position();
    EXPECT_LT(glm::length(now - start), 0.5f) << "the truck stays where the level put it";
    // up().y is the cosine of the tilt, so 0.98 allows about 11 degrees.
    EXPECT_GT(truck().transform().up().y, 0.98f) << "upright";
    // At rest: it moves less than 2 cm in the second second (its springs have settled).
    EXPECT_LT(glm::length(now - settled), 0.02f) << "at rest";
    EXPECT_EQ(logCount("Failed"), 0u) << "the load stays on the bed";
    EXPECT_EQ(logCount("barrier"), 0u);
    std::vector<GameObject*> loads;
    scene().findAllWithTag("Box", loads);
    // Loads must ride more than 1 m above the truck's own position; with no Box object in the
    // scene there is nothing to compare.
    for (const GameObject* load : loads) EXPECT_GT(load->transform().position().y, now.y + 1.0f) << load->name();

    Physics::RaycastHit hit;
    // A miss has to end the test here, because the next checks read the hit.
    ASSERT_TRUE(groundUnder(start, hit)) << "no ground under the start";
    EXPECT_TRUE(isUnderRoot(hit.collider)) << "the ground under the start is " << hit.collider->gameObject().name();
    EXPECT_NEAR(hit.point.y, start.y, 0.1f);
}

TEST_P(EveryLevelLoads, OneGoalZoneStandsOnTheCourseAtTheEndOfItsRoute) {
    std::vector<GameObject*> goals;
    scene().findAllWithTag("parking", goals);
    // An assertion, because front() below needs an element.
    ASSERT_EQ(goals.size(), 1u) << "only the chosen level's goal is active";
    const Vec3 goal = goals.front()->transform().position();
    const Vec3 start = truck().transform().position();
    // Measured on the ground plane, so a height difference alone can't make up the 20 m.
    EXPECT_GT(glm::length(Vec2(goal.x - start.x, goal.z - start.z)), 20.0f);
    const std::optional<LevelRoute> route = levelRoute(GetParam().scene->name, GetParam().level);
    ASSERT_TRUE(route);
    EXPECT_LT(glm::length(route->waypoints.front() - start), 0.01f) << "the route starts at the truck";
    EXPECT_LT(glm::length(route->goal - goal), 0.01f) << "the route's goal is the scene's";
    // Looser than the 1 cm checks above: the track's last point may lie up to 16 m from the goal.
    EXPECT_LT(glm::length(route->track.back() - goal), 16.0f) << "the goal closes the route";
    Physics::RaycastHit hit;
    ASSERT_TRUE(groundUnder(goal, hit));
    EXPECT_TRUE(isUnderRoot(hit.collider));
    EXPECT_NEAR(hit.point.y, goal.y, 0.3f) << "the goal stands on the track";
}

INSTANTIATE_TEST_SUITE_P(Starts, EveryLevelLoads, ::testing::ValuesIn(levelStarts(10)), startName);

using FirstLevel = EveryLevelLoads;

// FirstLevel is the same fixture under a second suite name, so this test can run for level 1 only:
// five runs, one a scene.
TEST_P(FirstLevel, HasSomethingToFailOn) {
    std::vector<GameObject*> hazards, obstacles;
    scene().findAllWithTag("enemy2", hazards);
    scene().findAllWithTag("Enemy", obstacles);
    EXPECT_GT(hazards.size() + obstacles.size(), 0u);
    const std::string name = GetParam().scene->name;
    if (name == "GamePlay" || name == "GamePlay1") {
        bool hump = false;
        // The or keeps an earlier match while the walk goes on through the remaining objects. For
        // GamePlay at level 1 the prefix is Lvl1Hump.
        scene().forEachObject([&](const GameObject& object) { hump = hump || object.name().starts_with(root() + "Hump"); });
        EXPECT_TRUE(hump) << "a hump where a careless driver sheds the load";
        EXPECT_GT(obstacles.size(), 0u) << "cargo levels fail on obstacles, not on hazard volumes";
    }
}

INSTANTIATE_TEST_SUITE_P(Modes, FirstLevel, ::testing::ValuesIn(levelStarts(1)), startName);

}  // namespace
