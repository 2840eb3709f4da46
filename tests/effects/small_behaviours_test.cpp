// Arrow, Destroyer, rotObject and Wheels: the direction arrow, timed self-destruction, drag to
// turn and the spinning wheels.

#include <gtest/gtest.h>

#include <cmath>

#include "effects/Arrow.h"
#include "effects/Destroyer.h"
#include "effects/Wheels.h"
#include "effects/rotObject.h"
#include "engine/core/input.h"
#include "fixtures/engine_fixture.h"
#include "platform/game_object.h"
#include "platform/input_axes.h"
#include "platform/object_id.h"
#include "platform/time.h"

namespace {

class SmallBehavioursTest : public EngineFixture {
protected:
    // The drag test ends with the pointer still down; the reset lets it go.
    void TearDown() override { runtime.input().reset(); }
    GameObject& object(const char* name) { return *scene().find(name); }
    // Signed turn about y from the start, degrees.
    static float heading(const GameObject& o) {
        // 0 along +z and 90 along +x, within -180 to 180: a forward of (1, 0, 0) gives atan2(1,
        // 0), which is 90.
        const Vec3 f = o.transform().forward();
        return glm::degrees(std::atan2(f.x, f.z));
    }
};

TEST_F(SmallBehavioursTest, ArrowFacesTheActiveGoalZoneAndKeepsStillWithoutOne) {
    loadScene("Arrows", [](Scene& s) {
        // Created first and off to the -x side, so an arrow that picked an inactive goal would
        // head for -90 instead of 45.
        GameObject& hidden = s.createObject("HiddenGoal");
        hidden.setTag("parking");
        hidden.transform().setLocalPosition({-50, 0, 0});
        hidden.setActive(false);
        GameObject& goal = s.createObject("Goal");
        goal.setTag("parking");
        goal.transform().setLocalPosition({30, 0, 30});
        s.createObject("Pointer").addComponent<Arrow>();
    });
    frames(1);
    const Vec3 forward = object("Pointer").transform().forward();
    EXPECT_NEAR(forward.x, std::sqrt(0.5f), 1e-4f);
    EXPECT_NEAR(forward.z, std::sqrt(0.5f), 1e-4f);
    EXPECT_NEAR(object("Pointer").transform().up().y, 1.0f, 1e-4f) << "the world's up is its up";

    object("Goal").transform().setLocalPosition({0, 0, -10});
    frames(1);
    EXPECT_NEAR(heading(object("Pointer")), 180.0f, 1e-3f) << "follows the goal every frame";
    // Straight up has no direction on the ground to turn to. The heading left from the step before
    // is 180, so a fall back to 0 would be noticed.
    object("Goal").transform().setLocalPosition({0, 10, 0});
    frames(1);
    EXPECT_NEAR(heading(object("Pointer")), 180.0f, 1e-3f) << "straight overhead keeps the last heading";

    loadScene("NoGoal", [](Scene& s) {
        GameObject& pointer = s.createObject("Pointer");
        // An odd starting angle, so that keeping still differs from being reset to 0.
        pointer.transform().setLocalEulerAngles({0, 33, 0});
        pointer.addComponent<Arrow>();
    });
    frames(3);
    EXPECT_EQ(object("Pointer").getComponent<Arrow>()->target, nullptr);
    EXPECT_NEAR(heading(object("Pointer")), 33.0f, 1e-3f);
}

TEST_F(SmallBehavioursTest, DestroyerWaitsGameTimeSoAPauseDelaysIt) {
    struct Case {
        float timeScale;
        double realSecondsBefore;  // still there
        double realSecondsAfter;   // gone
    };
    // Five seconds of game time last 5 / 0.01 = 500 real seconds at the slow scale. Each row looks
    // shortly before and shortly after that moment.
    for (const Case c : {Case{1.0f, 4.9, 5.1}, Case{0.01f, 499.0, 501.0}}) {
        SCOPED_TRACE(c.timeScale);
        loadScene("Doomed" + std::to_string(c.timeScale), [](Scene& s) {
            GameObject& doomed = s.createObject("Doomed");
            s.createObject("Child", &doomed);
            doomed.addComponent<Destroyer>().myTime = 5.0f;
        });
        Time::setTimeScale(c.timeScale);
        // Ids, because references to the two objects would be invalid once they are destroyed.
        const ObjectId doomed = object("Doomed").id();
        const ObjectId child = object("Child").id();
        runFor(c.realSecondsBefore);
        EXPECT_NE(Objects::find(doomed), nullptr);
        // Runs on from the time already spent, so only the difference is added: 0.2 s in the first
        // row.
        runFor(c.realSecondsAfter - c.realSecondsBefore);
        EXPECT_EQ(Objects::find(doomed), nullptr);
        EXPECT_EQ(Objects::find(child), nullptr) << "with its children";
    }
}

TEST_F(SmallBehavioursTest, RotObjectTurnsEachHeldFrameByThisAndThePreviousMovement) {
    loadScene("Showcase", [](Scene& s) { s.createObject("Turntable").addComponent<rotObject>(); });
    engine::InputState& input = runtime.input();
    // Dividing by the axis factor makes the mouse axis read mouseX itself. The result is the total
    // heading so far, not the turn of this one frame, so the expected values below add up.
    const auto frameMoving = [&](float mouseX) {
        input.moveMouse({mouseX / Input::kMouseAxisPerCanvasUnit, 0.0f});
        frames(1);
        return heading(object("Turntable"));
    };

    input.pointerDown(0, {600, 300});
    // This frame's movement is not remembered either: the next one turns by 2, not by 4.
    EXPECT_NEAR(frameMoving(2.0f), 0.0f, 1e-4f) << "no turn on the frame the button goes down";
    EXPECT_NEAR(frameMoving(2.0f), 2.0f, 1e-3f) << "the first held frame: 2 now, nothing before";
    // From 2, a turn of 2 + 2 gives 6. The next frame adds -2 + 2 = 0, and the one after it -2 - 2
    // = -4, back to 2.
    EXPECT_NEAR(frameMoving(2.0f), 6.0f, 1e-3f) << "2 right now and 2 right before";
    EXPECT_NEAR(frameMoving(-2.0f), 6.0f, 1e-3f) << "x = -(previous x) leaves it unturned";
    EXPECT_NEAR(frameMoving(-2.0f), 2.0f, 1e-3f) << "2 left now and before";
    input.pointerUp(0);
    EXPECT_NEAR(frameMoving(5.0f), 2.0f, 1e-3f) << "nothing while the button is up";
    input.pointerDown(0, {600, 300});
    EXPECT_NEAR(frameMoving(0.0f), 2.0f, 1e-3f);
    // The last held movement was -2. Neither the 5 made with the button up nor the frame of the
    // new press replaced it, so 0 - 2 takes the heading from 2 to 0.
    EXPECT_NEAR(frameMoving(0.0f), 0.0f, 1e-3f) << "a new drag's first held frame adds the last drag's movement";
}

TEST_F(SmallBehavioursTest, WheelsSpinInGameTimeAndTheirStartUndoesAPause) {
    // Set before the scene loads, so that the 1 read after the first frame must come from the
    // start of Wheels.
    Time::setTimeScale(0.01f);
    loadScene("Spinner", [](Scene& s) { s.createObject("Wheel").addComponent<Wheels>(); });
    frames(1);
    EXPECT_EQ(Time::timeScale(), 1.0f);
    const auto pitch = [&] {
        const Vec3 f = object("Wheel").transform().forward();
        return glm::degrees(std::atan2(-f.y, f.z));  // turning about +x tips forward down
    };
    // Taken after the first frame, so whatever that frame turned drops out of the difference. The
    // angles in this test stay far below 180, where atan2 would wrap round.
    const float before = pitch();
    // 30 degrees in 0.1 s is 300 a second.
    frames(6);  // 0.1 s
    EXPECT_NEAR(pitch() - before, 30.0f, 0.01f);

    // The start has already run and does not undo this second pause: one real second is now 0.01 s
    // of game time, and 300 * 0.01 = 3 degrees.
    Time::setTimeScale(0.01f);
    const float paused = pitch();
    runFor(1.0);
    EXPECT_NEAR(pitch() - paused, 3.0f, 0.01f) << "3 degrees per real second at a time scale of 0.01";
}

}  // namespace
