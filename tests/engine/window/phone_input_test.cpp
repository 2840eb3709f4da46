// The phone's accelerometer in the platform's landscape frame, and the phone's inputs on a
// desktop, which has none of them.

#include <gtest/gtest.h>

#include <SDL.h>

#include "engine/window/phone_input.h"

namespace {

struct SensorCase {
    const char* name;
    float reading[3];  // m/s², natural portrait orientation
    Vec3 expected;     // g, landscape
};

TEST(PhoneInput, SensorReadingsTurnIntoLandscapeGravity) {
    const float g = SDL_STANDARD_GRAVITY;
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

TEST(PhoneInput, OnlyTheBackKeyWhenFirstPressedIsTheBackButton) {
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.keysym.sym = SDLK_AC_BACK;
    EXPECT_TRUE(engine::isBackButton(event));
    event.key.repeat = 1;
    EXPECT_FALSE(engine::isBackButton(event)) << "held down, it pauses once";
    event.key.repeat = 0;
    event.key.keysym.sym = SDLK_ESCAPE;
    EXPECT_FALSE(engine::isBackButton(event));
    event.type = SDL_KEYUP;
    event.key.keysym.sym = SDLK_AC_BACK;
    EXPECT_FALSE(engine::isBackButton(event));
}

TEST(PhoneInput, ADesktopWithoutAnAccelerometerReadsNothing) {
    engine::Accelerometer accelerometer;
    if (accelerometer.open()) GTEST_SKIP() << "this machine has an accelerometer";
    EXPECT_FALSE(accelerometer.read().has_value());
}

}  // namespace
