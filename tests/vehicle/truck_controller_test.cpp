// The truck on real physics: pedals, gears, reversing, the visual wheels, and a slow crawl far
// from the scene origin.

#include <gtest/gtest.h>

#include <cmath>

#include "content/truck_builder.h"
#include "fixtures/physics_fixture.h"
#include "platform/game_object.h"
#include "platform/render.h"
#include "platform/time.h"
#include "platform/scene.h"
#include "platform/vehicle.h"

namespace {

class TruckDriving : public PhysicsFixture {
protected:
    ~TruckDriving() override { Driver::release(); }

    // A truck standing on level ground at `at`, settled on its springs.
    GameObject& truckAt(Vec3 at) {
        ground(at, {600.0f, 1.0f, 600.0f});
        GameObject& truck = buildTruck(scene());
        truck.transform().setPosition(at);
        steps(60);
        return truck;
    }
    static TruckController& controller(GameObject& truck) { return *truck.getComponent<TruckController>(); }
};

TEST_F(TruckDriving, FullThrottleRevsTheEngineAndShiftsUp) {
    GameObject& truck = truckAt(Vec3(0.0f));
    TruckController& truckController = controller(truck);
    EXPECT_EQ(truckController.gear(), 1);
    EXPECT_NEAR(truckController.engineRpm(), truckController.tuning.idleRpm, 1.0f) << "idles at rest";
    Driver::hold({1.0f, 0.0f, 0.0f});
    float highest = 0.0f;
    for (int i = 0; i < 60 * 10; ++i) {
        frames(1);
        highest = std::max(highest, truckController.engineRpm());
    }
    EXPECT_GE(truckController.gear(), 3);
    EXPECT_GT(highest, truckController.tuning.upshiftRpm * 0.95f) << "revs up to the shift point";
    EXPECT_LE(highest, truckController.tuning.maxRpm);
    EXPECT_GT(truckController.engineLoad(), 0.9f);
    const float speed = glm::length(truck.getComponent<Rigidbody>()->velocity()) * 3.6f;
    EXPECT_NEAR(VehicleSpeed::speed, speed, 0.5f);
    for (const char* name : {"WheelFL", "WheelRR"}) {
        const WheelCollider& wheel = *scene().find(name)->getComponent<WheelCollider>();
        EXPECT_TRUE(wheel.isGrounded()) << name;
        // Rolling without slip: rpm is the ground speed over the tyre's circumference.
        EXPECT_NEAR(wheel.rpm(), speed / 3.6f / (2.0f * 3.14159f * wheel.radius) * 60.0f, 15.0f) << name;
    }
}

TEST_F(TruckDriving, BrakeHeldAtAStandstillDrivesBackwardsAndThrottleGoesForwardAgain) {
    GameObject& truck = truckAt(Vec3(0.0f));
    TruckController& truckController = controller(truck);
    Driver::hold({0.0f, 1.0f, 0.0f});
    frames(180);
    EXPECT_EQ(truckController.gear(), -1);
    EXPECT_LT(truckController.forwardSpeed(), -1.0f);
    EXPECT_LT(scene().find("WheelRL")->getComponent<WheelCollider>()->rpm(), 0.0f) << "turning backwards";

    Driver::hold({1.0f, 0.0f, 0.0f});  // first brakes the backward roll, then drives on
    frames(240);
    EXPECT_EQ(truckController.gear() > 0, true);
    EXPECT_GT(truckController.forwardSpeed(), 1.0f);
}

TEST_F(TruckDriving, PedalsUpTheTruckComesToRestAndStays) {
    GameObject& truck = truckAt(Vec3(0.0f));
    Driver::hold({1.0f, 0.0f, 0.0f});
    frames(120);
    Driver::hold({0.0f, 0.0f, 0.0f});
    frames(60 * 20);
    const Vec3 stopped = truck.transform().position();
    frames(120);
    EXPECT_LT(glm::length(truck.transform().position() - stopped), 0.01f);
    // On its springs Bullet leaves the chassis with the next step's lift; the truck still reads as at rest.
    EXPECT_LT(glm::length(truck.getComponent<Rigidbody>()->velocity()), 0.03f);
    EXPECT_LT(VehicleSpeed::speed, 0.1f);
    EXPECT_GT(truck.transform().up().y, 0.99f);
}

TEST_F(TruckDriving, SteeringNarrowsWithSpeedAndTheVisualWheelsFollow) {
    GameObject& truck = truckAt(Vec3(0.0f));
    TruckController& truckController = controller(truck);
    Driver::hold({0.0f, 0.0f, 1.0f});
    frames(60);
    const float lockAtRest = truckController.steerDegrees();
    EXPECT_NEAR(lockAtRest, truckController.tuning.maxSteerDegrees, 0.1f);

    const GameObject& wheelObject = *scene().find("WheelFR");
    const WheelCollider& wheel = *wheelObject.getComponent<WheelCollider>();
    const VehicleWheel& visual = *wheelObject.getComponent<VehicleWheel>();
    ASSERT_NE(visual.WheelModel, nullptr);
    ASSERT_FALSE(visual.WheelModel->children().empty());
    EXPECT_NE(visual.WheelModel->children().front()->getComponent<MeshRenderer>(), nullptr) << "the tyre comes first";
    EXPECT_GT(wheel.steerAngle, lockAtRest) << "the inner wheel of a right turn steers more";
    const Vec3 modelForward = visual.WheelModel->transform().forward();
    EXPECT_NEAR(glm::degrees(std::atan2(modelForward.x, modelForward.z)), wheel.steerAngle, 0.5f);
    EXPECT_NEAR(visual.WheelModel->transform().localPosition().y, -wheel.suspensionLength(), 1e-4f);

    Driver::hold({1.0f, 0.0f, 0.0f});
    while (truckController.forwardSpeed() * 3.6f < 60.0f && Time::time() < 30.0) frames(1);
    Driver::hold({1.0f, 0.0f, 1.0f});
    frames(60);
    EXPECT_LT(truckController.steerDegrees(), lockAtRest * 0.4f) << "at 60 km/h the lock is far narrower";
}

TEST_F(TruckDriving, CrawlsFarFromTheOriginAsItDoesAtTheOrigin) {
    // Metres moved in 10 s by the truck rolling freely from 0.1 m/s.
    const auto moved = [this](Vec3 at) {
        runtime.loadSceneNow("Physics");  // a fresh, empty scene
        GameObject& truck = truckAt(at);
        truck.getComponent<TruckController>()->setEnabled(false);
        for (const char* name : {"WheelFL", "WheelFR", "WheelRL", "WheelRR"})
            scene().find(name)->getComponent<WheelCollider>()->brakeTorque = 0.0f;
        Rigidbody& body = *truck.getComponent<Rigidbody>();
        body.drag = 0.0f;
        const glm::dvec3 from = truck.transform().position();
        body.setVelocity({0.0f, 0.0f, 0.1f});
        steps(500);
        return glm::dvec3(truck.transform().position()) - from;
    };
    const glm::dvec3 atOrigin = moved(Vec3(0.0f));
    const glm::dvec3 farOut = moved({-57262.87f, 47684.12f, 2380.63f});
    EXPECT_GT(atOrigin.z, 0.8) << "it rolls on at about 0.1 m/s";
    // World positions out there are 32-bit floats 4 mm apart; the motion itself must match.
    EXPECT_NEAR(farOut.z, atOrigin.z, 0.01);
    EXPECT_NEAR(farOut.x, atOrigin.x, 0.01);
    EXPECT_NEAR(farOut.y, atOrigin.y, 0.01);
}

// Hard braking at speed: each tyre's brake is held to its share of what its grip carries under its
// load (less in the rain), while the full brake holds the truck once it has stopped.
class TruckBraking : public TruckDriving, public ::testing::WithParamInterface<float> {};

TEST_P(TruckBraking, TheAntiLockHoldsEachBrakeToItsTyresGripUntilTheTruckStops) {
    const float wetness = GetParam();
    GameObject& truck = truckAt(Vec3(0.0f));
    scene().renderSettings().wetness = wetness;
    TruckController& truckController = controller(truck);
    Driver::hold({1.0f, 0.0f, 0.0f});
    for (int i = 0; i < 60 * 10 && truckController.forwardSpeed() < 30.0f / 3.6f; ++i) frames(1);
    Driver::hold({0.0f, 1.0f, 0.0f});
    frames(3);
    float mostShare = 0.0f;
    for (const auto& wheel : truckController.wheels) {
        const WheelCollider& collider = *wheel.collider;
        ASSERT_TRUE(collider.isGrounded());
        // The limit was taken from the last step's load; the weight has shifted a little since.
        EXPECT_LE(collider.brakeTorque, TruckController::antiLockLimit(collider) * 1.25f);
        EXPECT_LT(collider.brakeTorque, truckController.tuning.brakeTorque) << "the pedal asks for more than the tyre holds";
        mostShare = std::max(mostShare, collider.brakeTorque / (collider.suspensionForce() * collider.radius));
    }
    EXPECT_LT(mostShare, wetness > 0.0f ? 0.5f : 0.7f) << "force per newton of load, less on wet ground";
    for (int i = 0; i < 60 * 5 && truckController.forwardSpeed() > 0.1f; ++i) frames(1);
    Driver::hold({});
    frames(2);
    for (const auto& wheel : truckController.wheels)
        EXPECT_EQ(wheel.collider->brakeTorque, truckController.tuning.brakeTorque) << "held with the full brake";
}

INSTANTIATE_TEST_SUITE_P(DryAndWet, TruckBraking, ::testing::Values(0.0f, 1.0f));

}  // namespace
