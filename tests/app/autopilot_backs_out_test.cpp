// The built-in driver backs out of a dead end: a truck nosed into a wall, with the way on round
// the wall's end, reverses with the wheel turned and then drives on to the goal beyond.

#include <gtest/gtest.h>

#include "app/autopilot.h"
#include "content/truck_builder.h"
#include "fixtures/engine_fixture.h"
#include "platform/game_object.h"
#include "platform/physics.h"
#include "platform/scene.h"
#include "platform/vehicle.h"

namespace {

GameObject& box(Scene& scene, const char* name, Vec3 center, Vec3 size) {
    GameObject& object = scene.createObject(name);
    object.transform().setPosition(center);
    object.addComponent<Collider>().size = size;
    return object;
}

struct DeadEnd {
    const char* name;
    Vec3 wallCentre;  // a wall 1.2 m ahead of the truck's nose, across its way
    Vec3 wallSize;
    Vec3 goal;        // the way on: beyond the wall, round one of its ends
};

class AutopilotBacksOut : public EngineFixture, public ::testing::WithParamInterface<DeadEnd> {
protected:
    void SetUp() override {
        Driver::release();
        loadScene("DeadEnd", [](Scene& scene) {
            box(scene, "Ground", {0.0f, -0.5f, 0.0f}, {200.0f, 1.0f, 200.0f});
            const DeadEnd& c = GetParam();
            box(scene, "Wall", c.wallCentre, c.wallSize);
            GameObject& goal = box(scene, "Goal", c.goal, {6.0f, 3.0f, 6.0f});
            goal.getComponent<Collider>()->isTrigger = true;
            goal.setTag("parking");
            buildTruck(scene);
        });
        frames(60);  // settles on its springs
    }
    void TearDown() override { Driver::release(); }

    GameObject& truck() { return *scene().findWithTag("Player"); }

    // Drives with the autopilot for at most `seconds`; true once the truck stands in the goal.
    bool driveToGoal(double seconds, bool& backedOut) {
        Autopilot driver(scene());
        const GameObject& goal = *scene().findWithTag("parking");
        for (int frame = 0; frame < static_cast<int>(seconds * 60.0); ++frame) {
            const std::optional<DriverInput> input = driver.steer(scene());
            if (!input) return false;
            backedOut = backedOut || driver.backingOut();
            Driver::hold(*input);
            frames(1);
            if (Autopilot::insideGoal(truck(), goal)) return true;
        }
        return false;
    }
};

TEST_P(AutopilotBacksOut, ReversesWithTheWheelTurnedAndReachesTheGoalBeyondTheWall) {
    bool backedOut = false;
    const bool reached = driveToGoal(60.0, backedOut);
    const Vec3 at = truck().transform().position();
    EXPECT_TRUE(backedOut) << "the wall should have stopped it first";
    EXPECT_TRUE(reached) << "it stopped at " << at.x << ", " << at.z << " short of the goal at " << GetParam().goal.x
                         << ", " << GetParam().goal.z;
}

// The truck stands at the origin facing +z, its nose 3.5 m ahead; the wall's near face at 4.7 m.
INSTANTIATE_TEST_SUITE_P(Autopilot, AutopilotBacksOut,
                         ::testing::Values(DeadEnd{"WayOnToTheRight", {1.0f, 1.0f, 5.2f}, {14.0f, 2.0f, 1.0f}, {16.0f, 0.5f, 16.0f}},
                                           DeadEnd{"WayOnToTheLeft", {-1.0f, 1.0f, 5.2f}, {14.0f, 2.0f, 1.0f}, {-16.0f, 0.5f, 16.0f}}),
                         [](const auto& tested) { return std::string(tested.param.name); });

}  // namespace
