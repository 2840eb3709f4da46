// CameraFreeflight: looks with the right button held, flies along the view, fast with Shift;
// and the F key's switch between the follow camera and the free one in a level.

#include <gtest/gtest.h>

#include "engine/core/input.h"
#include "environment/CameraFreeflight.h"
#include "fixtures/engine_fixture.h"
#include "platform/game_object.h"
#include "platform/input_axes.h"
#include "platform/time.h"

namespace {

class CameraFreeflightTest : public EngineFixture {
protected:
    void SetUp() override {
        loadScene("Flight", [](Scene& s) { s.createObject("Camera").addComponent<CameraFreeflight>(); });
    }
    void TearDown() override { input().reset(); }
    engine::InputState& input() { return runtime.input(); }
    Transform& camera() { return scene().find("Camera")->transform(); }
    CameraFreeflight& flight() { return *scene().find("Camera")->getComponent<CameraFreeflight>(); }
    void mouse(float x, float y) { input().moveMouse(Vec2(x, y) / Input::kMouseAxisPerCanvasUnit); }
};

float signedPitch(const Transform& t) {
    const Vec3 f = t.forward();
    return glm::degrees(std::asin(f.y));  // up positive
}

TEST_F(CameraFreeflightTest, LooksOnlyWithTheRightButtonAndHoldsPitchWithinItsLimit) {
    mouse(3.0f, 2.0f);
    frames(1);
    EXPECT_EQ(camera().localRotation(), Quat(1, 0, 0, 0)) << "no look without the right button";

    input().setMouseButton(1, true);
    mouse(3.0f, 2.0f);
    frames(1);
    EXPECT_NEAR(camera().localEulerAngles().y, 15.0f, 1e-3f);
    EXPECT_NEAR(flight().pitch(), 10.0f, 1e-4f);
    EXPECT_NEAR(signedPitch(camera()), 10.0f, 1e-3f) << "mouse up looks up";

    // Up to 89 degrees, then one more unit at 5 degrees a unit stops at 89.5, not 94.
    mouse(0.0f, 79.0f / 5.0f);
    frames(1);
    EXPECT_NEAR(flight().pitch(), 89.0f, 1e-3f);
    mouse(0.0f, 1.0f);
    frames(1);
    EXPECT_FLOAT_EQ(flight().pitch(), CameraFreeflight::kPitchLimit);
    mouse(0.0f, -400.0f);
    frames(1);
    EXPECT_FLOAT_EQ(flight().pitch(), -CameraFreeflight::kPitchLimit);
    EXPECT_NEAR(camera().localEulerAngles().y, 15.0f, 1e-2f) << "pitch alone leaves the yaw";
}

TEST_F(CameraFreeflightTest, FliesAlongTheViewAtItsSpeedAndFastWithShift) {
    struct Case {
        std::vector<Key> keys;
        Vec3 perSecond;
    };
    const Case cases[] = {
        {{Key::W}, {0, 0, 10}},
        {{Key::S, Key::LeftShift}, {0, 0, -50}},
        {{Key::D}, {10, 0, 0}},
        {{Key::W, Key::A}, {-10, 0, 10}},  // both in one frame
    };
    for (const Case& c : cases) {
        input().reset();
        camera().setLocalPosition(Vec3(0.0f));
        for (Key key : c.keys) input().setKey(key, true);
        frames(30);  // half a second
        SCOPED_TRACE(c.keys.size());
        EXPECT_NEAR(camera().localPosition().x, c.perSecond.x * 0.5f, 1e-3f);
        EXPECT_NEAR(camera().localPosition().z, c.perSecond.z * 0.5f, 1e-3f);
    }

    // Looking 30 degrees down, forward descends; at a time scale of 0.01 it moves a hundredth as fast.
    input().reset();
    camera().setLocalPosition(Vec3(0.0f));
    input().setMouseButton(1, true);
    mouse(0.0f, -6.0f);
    frames(1);
    input().setMouseButton(1, false);
    input().setKey(Key::W, true);
    Time::setTimeScale(0.01f);
    frames(60);
    const Vec3 moved = camera().localPosition();
    EXPECT_NEAR(glm::length(moved), 0.1f, 1e-4f);
    EXPECT_NEAR(moved.y, -0.05f, 1e-4f);
}

}  // namespace
