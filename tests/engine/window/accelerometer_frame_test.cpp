// The accelerometer's reading turned into the game's landscape frame, for each way the phone
// can be held.

#include <gtest/gtest.h>

#include "engine/window/accelerometer_frame.h"

namespace {

using engine::ScreenTurn;

constexpr float kG = 9.80665f;

struct TurnCase {
    const char* name;
    ScreenTurn turn;
    Vec3 device;    // the sensor's push, device axes, m/s²
    Vec3 expected;  // gravity's pull, screen axes, g
};

// Each: the phone lying flat, then standing with the screen's right edge down (a tilt right).
TEST(AccelerometerFrame, GravityPointsIntoTheScreenWhenFlatAndToTheRightEdgeWhenTiltedRight) {
    const TurnCase cases[] = {
        {"flat", ScreenTurn::Upright, {0.0f, 0.0f, kG}, {0.0f, 0.0f, -1.0f}},
        {"flat, landscape", ScreenTurn::RightSideUp, {0.0f, 0.0f, kG}, {0.0f, 0.0f, -1.0f}},
        // Right side up: the screen's right edge is the device's bottom, so down there means
        // the push is along the device's +y.
        {"right edge down, right side up", ScreenTurn::RightSideUp, {0.0f, kG, 0.0f}, {1.0f, 0.0f, 0.0f}},
        {"right edge down, left side up", ScreenTurn::LeftSideUp, {0.0f, -kG, 0.0f}, {1.0f, 0.0f, 0.0f}},
        {"right edge down, upright", ScreenTurn::Upright, {-kG, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f}},
        {"right edge down, upside down", ScreenTurn::UpsideDown, {kG, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f}},
        // Standing on its bottom edge in landscape, right side up: the push is along device -x.
        {"standing, right side up", ScreenTurn::RightSideUp, {kG, 0.0f, 0.0f}, {0.0f, -1.0f, 0.0f}},
    };
    for (const TurnCase& c : cases) {
        SCOPED_TRACE(c.name);
        const Vec3 got = engine::accelerationInScreenFrame(c.device, c.turn);
        EXPECT_NEAR(got.x, c.expected.x, 1e-5f);
        EXPECT_NEAR(got.y, c.expected.y, 1e-5f);
        EXPECT_NEAR(got.z, c.expected.z, 1e-5f);
    }
}

}  // namespace
