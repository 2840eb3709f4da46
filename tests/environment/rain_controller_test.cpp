// RainController: its rain is off for 20 s, then on 20 s and off 20 s for as long as it runs.

#include <gtest/gtest.h>

#include "environment/RainController.h"
#include "fixtures/engine_fixture.h"
#include "platform/game_object.h"
#include "platform/time.h"

namespace {

class RainControllerTest : public EngineFixture {};

TEST_F(RainControllerTest, RainsFrom20To40And60To80AndSoOn) {
    loadScene("Showers", [](Scene& s) {
        GameObject& rain = s.createObject("rain");
        rain.setActive(false);
        s.createObject("RainController").addComponent<RainController>().rain = &rain;
    });
    const GameObject& rain = *scene().find("rain");
    struct Sample {
        double at;  // seconds after the start
        bool raining;
    };
    const Sample samples[] = {{19.9, false}, {20.1, true},  {39.9, true},  {40.1, false}, {59.9, false},
                              {60.1, true},  {79.9, true},  {80.1, false}, {100.1, true}, {119.9, true},
                              {120.1, false}, {140.1, true}};
    double now = 0.0;
    for (const Sample& sample : samples) {
        runFor(sample.at - now);
        now = sample.at;
        EXPECT_EQ(rain.activeSelf(), sample.raining) << sample.at << " s";
    }
    EXPECT_EQ(scene().runningRoutineCount(), 1u) << "one rhythm, not one more each time round";

    Time::setTimeScale(0.01f);
    runFor(30.0);  // 0.3 s of game time at most
    EXPECT_TRUE(rain.activeSelf()) << "a pause slows it a hundredfold";
}

}  // namespace
