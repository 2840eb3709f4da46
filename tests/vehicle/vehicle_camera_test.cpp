// The following camera: behind and above the truck, smoothed as the truck moves, and put in place
// at once where smoothing would fly it in through the scenery.

#include <gtest/gtest.h>

#include "fixtures/engine_fixture.h"
#include "platform/game_object.h"
#include "platform/physics.h"
#include "platform/vehicle.h"

namespace {

constexpr Vec3 kTruckStart{200.0f, 12.0f, -80.0f};

void buildFollow(Scene& scene) {
    GameObject& truck = scene.createObject("Truck");
    truck.transform().setPosition(kTruckStart);
    GameObject& camera = scene.createObject("_camera");  // starts at the origin, far from the truck
    camera.addComponent<VehicleCamera>().target = &truck;
}

class FollowCamera : public EngineFixture {
protected:
    void SetUp() override {
        loadScene("Follow", buildFollow);
        frames(1);
    }
    GameObject& truck() { return *scene().find("Truck"); }
    Vec3 cameraAt() { return scene().find("_camera")->transform().position(); }
    // Where the camera sits when it has caught up: behind the truck (which faces +z) and above it.
    Vec3 restingPlaceBehind(Vec3 truckAt) {
        const VehicleCamera& camera = *scene().find("_camera")->getComponent<VehicleCamera>();
        return truckAt + Vec3(0.0f, camera.height, -camera.distance);
    }
};

TEST_F(FollowCamera, OnItsFirstFrameItIsAlreadyBehindTheTruck) {
    EXPECT_LT(glm::length(cameraAt() - restingPlaceBehind(kTruckStart)), 0.01f);
}

TEST_F(FollowCamera, ASmallMoveIsFollowedSmoothlyAndALongJumpAtOnce) {
    const Vec3 nearby = kTruckStart + Vec3(0.0f, 0.0f, 5.0f);
    truck().transform().setPosition(nearby);
    frames(1);
    const float behindAfterOneFrame = glm::length(cameraAt() - restingPlaceBehind(nearby));
    EXPECT_GT(behindAfterOneFrame, 1.0f) << "a 5 m move is followed over several frames, not jumped";
    frames(120);
    EXPECT_LT(glm::length(cameraAt() - restingPlaceBehind(nearby)), 0.05f) << "and caught up within 2 s";

    const Vec3 faraway = nearby + Vec3(0.0f, 0.0f, VehicleCamera::kSnapDistance * 3.0f);
    truck().transform().setPosition(faraway);
    frames(1);
    EXPECT_LT(glm::length(cameraAt() - restingPlaceBehind(faraway)), 0.01f) << "a teleported truck is not flown to";
}

}  // namespace

// The spring arm: what stands between the truck and the camera's place pulls the camera in, so the
// truck stays in sight; moving bodies (the load) do not.
namespace {

struct Obstacle {
    const char* what;
    Vec3 centre;  // relative to the truck, which faces +z
    Vec3 size;
};

// The camera rests 9 m behind and 3.5 m above the truck.
const Obstacle kObstacles[] = {
    {"a wall behind the truck", {0.0f, 2.0f, -4.0f}, {20.0f, 12.0f, 0.5f}},
    {"a hillside rising behind it", {0.0f, -2.0f, -9.0f}, {20.0f, 10.0f, 8.0f}},
    {"a low roof over the back", {0.0f, 3.0f, -6.0f}, {20.0f, 0.4f, 6.0f}},
};

GameObject& addBox(Scene& scene, const char* name, Vec3 centre, Vec3 size) {
    GameObject& box = scene.createObject(name);
    box.transform().setPosition(centre);
    box.addComponent<Collider>().size = size;
    return box;
}

class SpringArm : public EngineFixture, public ::testing::WithParamInterface<Obstacle> {
protected:
    GameObject& camera() { return *scene().find("_camera"); }
    VehicleCamera& follow() { return *camera().getComponent<VehicleCamera>(); }
    Vec3 lookPoint() { return kTruckStart + Vec3(0.0f, follow().lookHeight, 0.0f); }
    // The truck's look point is in front of the camera, inside its view, with nothing solid between.
    void expectTruckInSight(const char* when) {
        const Vec3 at = camera().transform().position();
        const Vec3 toTruck = lookPoint() - at;
        EXPECT_GT(glm::dot(glm::normalize(toTruck), camera().transform().forward()), std::cos(glm::radians(25.0f)))
            << when;
        Physics::RaycastHit hit;
        const bool blocked = Physics::raycast(at, toTruck, glm::length(toTruck), hit) && !hit.collider->attachedRigidbody();
        EXPECT_FALSE(blocked) << when << ": something solid stands between the camera and the truck";
    }
};

TEST_P(SpringArm, PulledInByWhatStandsBehindTheTruckItStillSeesTheTruck) {
    static Obstacle obstacle;  // scene builders are plain functions
    obstacle = GetParam();
    loadScene("Arm", [](Scene& scene) {
        buildFollow(scene);
        addBox(scene, "Obstacle", kTruckStart + obstacle.centre, obstacle.size);
    });
    frames(2);
    const float fullLength = glm::length(follow().unobstructedPosition() - lookPoint());
    EXPECT_LT(follow().armLength(), fullLength - 1.0f) << obstacle.what << " pulls the arm in";
    expectTruckInSight(obstacle.what);

    scene().find("Obstacle")->setActive(false);
    frames(1);
    EXPECT_LT(follow().armLength(), fullLength - 0.5f) << "with the way clear the arm lets out smoothly, not at once";
    frames(180);
    EXPECT_NEAR(follow().armLength(), fullLength, 0.01f) << "and is back at full length within 3 s";
    expectTruckInSight("after letting out");
}

INSTANTIATE_TEST_SUITE_P(Obstacles, SpringArm, ::testing::ValuesIn(kObstacles));

TEST_F(SpringArm, TheLoadAndTheTruckItselfDoNotPullTheArmIn) {
    loadScene("Load", [](Scene& scene) {
        buildFollow(scene);
        GameObject& truck = *scene.find("Truck");
        truck.addComponent<Collider>().size = {2.5f, 3.0f, 7.0f};  // the arm hangs from inside it
        truck.addComponent<Rigidbody>().isKinematic = true;
        GameObject& crate = addBox(scene, "Crate", kTruckStart + Vec3(0.0f, 2.1f, -3.2f), Vec3(1.2f));
        crate.addComponent<Rigidbody>().useGravity = false;  // right on the arm's line, behind the cab
    });
    frames(2);
    const float fullLength = glm::length(follow().unobstructedPosition() - lookPoint());
    EXPECT_NEAR(follow().armLength(), fullLength, 0.01f);
}

TEST_F(SpringArm, OnACargoLevelItSitsHigherSoTheLoadOnTheBedStaysInThePicture) {
    loadScene("Cargo", [](Scene& scene) {
        buildFollow(scene);
        scene.find("_camera")->getComponent<VehicleCamera>()->framesLoad = true;
    });
    frames(2);
    const Vec3 at = camera().transform().position();
    EXPECT_GT(at.y - kTruckStart.y, follow().height + 0.5f);
    const Vec3 bed = kTruckStart + Vec3(0.0f, 1.6f, -2.5f);  // the middle of the flatbed, behind the cab
    EXPECT_GT(glm::dot(glm::normalize(bed - at), camera().transform().forward()), std::cos(glm::radians(25.0f)));
}

}  // namespace
