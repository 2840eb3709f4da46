// A new runtime starts from the engine's start state, whatever an earlier run left behind.

#include <gtest/gtest.h>

#include <optional>

#include "engine/core/runtime.h"
#include "platform/ads_manager.h"
#include "platform/ui.h"
#include "platform/vehicle.h"

namespace {

// The values checked here are globals outside the Runtime object, so they outlive the first
// runtime and would carry over unless building the second one reset them.
TEST(EngineGlobals, ANewRuntimeStartsWithNothingLeftFromTheLastRun) {
    {
        engine::Runtime earlier;
        Ui::setScreenSize({2560.0f, 1440.0f});
        SetControlMode(ControlMode::SteeringWheel);
        Driver::hold(DriverInput{1.0f, 0.0f, -0.5f});
        VehicleSpeed::speed = 80.0f;
        AdsManager::instance().showAdMobBannerTopLeft();
        earlier.input().setKey(Key::Up, true);
    }
    // Built after the inner scope has destroyed the first runtime, so the two do not coexist. A
    // speed left at 80 must read 0 from here on.
    engine::Runtime next;
    EXPECT_EQ(Ui::screenSize(), kReferenceCanvas);
    EXPECT_EQ(currentControlMode(), ControlMode::TouchScreen);
    EXPECT_FALSE(Driver::held());
    EXPECT_EQ(Driver::input().throttle, 0.0f);
    EXPECT_EQ(VehicleSpeed::speed, 0.0f);
    EXPECT_TRUE(AdsManager::instance().calls().empty());
    EXPECT_EQ(AdsManager::instance().bannerViewTopLeft, nullptr);
    EXPECT_FALSE(Input::keyHeld(Key::Up)) << "input lives in the runtime";
}

}  // namespace
