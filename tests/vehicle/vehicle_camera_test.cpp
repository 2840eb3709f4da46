// The following camera: behind and above the truck, smoothed as the truck moves, and put in place
// at once where smoothing would fly it in through the scenery.

#include <gtest/gtest.h>

#include "fixtures/engine_fixture.h"
#include "platform/game_object.h"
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
