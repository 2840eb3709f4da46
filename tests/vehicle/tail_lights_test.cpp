// The tail lamps glow while the driver brakes, through the lamps' shared material.

#include <gtest/gtest.h>

#include "fixtures/engine_fixture.h"
#include "platform/game_object.h"
#include "platform/render.h"
#include "platform/vehicle.h"

namespace {

// Sets the brake through the static driver input, runs one frame, and reads the result from the
// material that the test shares with the lights. The destructor releases the driver so the held
// brake does not reach later tests.
class TailLightsTest : public EngineFixture {
protected:
    ~TailLightsTest() override { Driver::release(); }
};

TEST_F(TailLightsTest, TheLampsGlowWithTheBrakeAndGoDarkWithoutIt) {
    auto lamp = std::make_shared<Material>();
    loadScene("Lamps", [](Scene&) {});
    GameObject& truck = scene().createObject("Truck");
    TailLights& lights = truck.addComponent<TailLights>();
    lights.lamp = lamp;
    const struct {
        float brake;
        Vec4 color;
    } cases[] = {
        {1.0f, lights.litColor},
        {0.0f, lights.darkColor},
        {0.5f, (lights.litColor + lights.darkColor) * 0.5f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.brake);
        Driver::hold({0.0f, c.brake, 0.0f});
        frames(1);
        EXPECT_NEAR(lamp->color.r, c.color.r, 1e-4f);
        EXPECT_NEAR(lamp->color.g, c.color.g, 1e-4f);
        EXPECT_FLOAT_EQ(lamp->getFloat("_Brake"), c.brake);
    }
}

}  // namespace
