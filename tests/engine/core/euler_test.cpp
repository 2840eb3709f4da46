// Euler angles: z, then x, then y; heading 0 faces +z and 90 faces +x.

#include <gtest/gtest.h>

#include "platform/math.h"

namespace {

TEST(Euler, HeadingsFaceTheRightWay) {
    struct Case {
        float heading;
        Vec3 facing;
    };
    // Each heading turns the unit vector along +z about y, so 90 takes (0, 0, 1) to (1, 0, 0).
    const Case cases[] = {{0, {0, 0, 1}}, {90, {1, 0, 0}}, {180, {0, 0, -1}}, {270, {-1, 0, 0}}};
    for (const Case& c : cases) {
        const Vec3 forward = quatFromEuler({0, c.heading, 0}) * Vec3(0, 0, 1);
        EXPECT_NEAR(glm::distance(forward, c.facing), 0.0f, 1e-5f) << "heading " << c.heading;
    }
}

TEST(Euler, PositiveTiltAboutXPitchesTheNoseDown) {
    // Ten degrees about x takes (0, 0, 1) to about (0, -0.17, 0.98), hence the negative y.
    const Vec3 forward = quatFromEuler({10, 0, 0}) * Vec3(0, 0, 1);
    EXPECT_LT(forward.y, 0.0f);
}

TEST(Euler, RoundTripKeepsTheAnglesOfTheLevelStarts) {
    const Vec3 cases[] = {{0, 0, 0},   {0, 270, 0},  {0, 274, 0},     {0.217f, 357.579f, 0},
                          {0, 180, 0}, {30, 45, 10}, {350, 120, 355}, {0, 90, 0}};
    for (const Vec3& degrees : cases) {
        const Vec3 back = eulerFromQuat(quatFromEuler(degrees));
        for (int axis = 0; axis < 3; ++axis) {
            float diff = std::fmod(std::abs(back[axis] - degrees[axis]), 360.0f);
            // Angles wrap at 360: 359.999 read back for 0 differs by 359.999, which the minimum
            // turns into 0.001.
            diff = std::min(diff, 360.0f - diff);
            EXPECT_LT(diff, 2e-3f) << "axis " << axis << " of " << degrees.x << "," << degrees.y << "," << degrees.z;
        }
    }
}

TEST(Euler, ZIsAppliedFirstThenXThenY) {
    const Quat combined = quatFromEuler({20, 30, 40});
    // A quaternion product applies its rightmost factor first, so z stands last.
    const Quat manual = quatFromEuler({0, 30, 0}) * quatFromEuler({20, 0, 0}) * quatFromEuler({0, 0, 40});
    // The probe lies on none of the axes, as a point on an axis would not show a turn about it.
    const Vec3 probe(0.3f, -0.5f, 0.8f);
    EXPECT_NEAR(glm::distance(combined * probe, manual * probe), 0.0f, 1e-5f);
}

}  // namespace
