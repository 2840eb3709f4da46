// The phone's accelerometer reading in the platform's landscape frame.

#include <gtest/gtest.h>

#include <SDL.h>

#include "engine/window/phone_input.h"

namespace {

// Runs sensor readings in m/s² through engine::landscapeAccelerationFromSensor and checks each
// axis of the returned vector in g, to within 1e-4.
struct SensorCase {
    const char* name;
    float reading[3];  // m/s², natural portrait orientation
    Vec3 expected;     // g, landscape
};

TEST(PhoneInput, SensorReadingsTurnIntoLandscapeGravity) {
    const float g = SDL_STANDARD_GRAVITY;
    // Together the rows fix the turn: x is the reading's y over g, y is minus its x, z is minus
    // its z. So 0.5 g on the reading's y gives x = 0.5.
    const SensorCase cases[] = {
        {"flat on its back", {0.0f, 0.0f, g}, {0.0f, 0.0f, -1.0f}},
        {"held up in landscape", {g, 0.0f, 0.0f}, {0.0f, -1.0f, 0.0f}},
        {"tilted right", {0.0f, 0.5f * g, 0.866f * g}, {0.5f, 0.0f, -0.866f}},
        {"tilted left", {0.0f, -0.5f * g, 0.866f * g}, {-0.5f, 0.0f, -0.866f}},
    };
    for (const SensorCase& c : cases) {
        const Vec3 turned = engine::landscapeAccelerationFromSensor(c.reading);
        EXPECT_NEAR(turned.x, c.expected.x, 1e-4f) << c.name;
        EXPECT_NEAR(turned.y, c.expected.y, 1e-4f) << c.name;
        EXPECT_NEAR(turned.z, c.expected.z, 1e-4f) << c.name;
    }
}

}  // namespace
