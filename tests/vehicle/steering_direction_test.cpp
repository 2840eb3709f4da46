// The driver's steer turns the truck the way it says: positive to the right, negative to the left.

#include <gtest/gtest.h>

#include "content/truck_builder.h"
#include "fixtures/physics_fixture.h"
#include "platform/game_object.h"
#include "platform/physics.h"
#include "platform/vehicle.h"

namespace {

class SteeringDirection : public PhysicsFixture, public ::testing::WithParamInterface<float> {
protected:
    ~SteeringDirection() override { Driver::release(); }
};

TEST_P(SteeringDirection, TheTruckTurnsToTheSideSteered) {
    ground(Vec3(0.0f), {300.0f, 1.0f, 300.0f});
    GameObject& truck = buildTruck(scene());  // faces +z, so its right is +x
    steps(30);
    const float steer = GetParam();
    Driver::hold({0.5f, 0.0f, steer});
    steps(150);
    const Vec3 at = truck.transform().position();
    EXPECT_GT(at.z, 3.0f) << "it drove ahead";
    EXPECT_GT(at.x * steer, 1.0f) << "it went " << (at.x > 0.0f ? "right" : "left");
    EXPECT_GT(truck.transform().forward().x * steer, 0.2f);
    const WheelCollider& front = *scene().find("WheelFL")->getComponent<WheelCollider>();
    EXPECT_GT(front.steerAngle * steer, 0.0f) << "a right steer is a positive wheel angle";
}

INSTANTIATE_TEST_SUITE_P(Sides, SteeringDirection, ::testing::Values(1.0f, -1.0f),
                         [](const auto& tested) { return tested.param > 0.0f ? "Right" : "Left"; });

}  // namespace
