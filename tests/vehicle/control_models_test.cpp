// The control models: snapshots of what the player holds, tilts and drags, in, driver input out.

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <string>

#include "platform/control_models.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr ControlMode kModes[] = {ControlMode::TouchScreen, ControlMode::Gyro, ControlMode::SteeringWheel};

// Steps the models with the same snapshot for `seconds`, a frame at a time.
DriverInput hold(ControlModels& models, ControlMode mode, const ControlSnapshot& snapshot, float seconds) {
    // The step of no length gives `last` a value even when `seconds` rounds to no frames. Rounding
    // keeps 0.25 s at 15 frames should the division land just below 15.
    DriverInput last = models.step(mode, snapshot, 0.0f);
    for (int frame = 0; frame < static_cast<int>(std::lround(seconds / kFrame)); ++frame)
        last = models.step(mode, snapshot, kFrame);
    return last;
}

// Gives a vector of length 1: a roll of 0 is {0, -1, 0} and a roll of 90 is {1, 0, 0}. Pitch only
// shares out the part that is left over from x between y and z.
Vec3 tiltedRight(float rollDegrees, float pitchDegrees = 0.0f) {
    const float roll = glm::radians(rollDegrees);
    const float pitch = glm::radians(pitchDegrees);
    // Upright in landscape (gravity down the screen), then tipped back by `pitch`, then rolled.
    return {std::sin(roll), -std::cos(roll) * std::cos(pitch), -std::cos(roll) * std::sin(pitch)};
}

// A snapshot to hold and the throttle and brake it must have settled on.
struct PedalCase {
    const char* name;
    ControlSnapshot snapshot;
    float throttle;
    float brake;
};

// Lets a table row name just the fields it changes, the rest keeping their defaults. It takes a
// plain function pointer, so the lambdas passed in cannot capture anything.
ControlSnapshot with(void (*set)(ControlSnapshot&)) {
    ControlSnapshot snapshot;
    set(snapshot);
    return snapshot;
}

// Keys and pedals ramp in over half a second: the table reads them once they are there.
constexpr float kPedalRampSeconds = 0.5f;

TEST(ControlModels, KeysPadAndPedalsGiveThrottleAndBrakeInEveryMode) {
    const PedalCase cases[] = {
        {"nothing", {}, 0.0f, 0.0f},
        {"up or W", with([](ControlSnapshot& s) { s.keyThrottle = true; }), 1.0f, 0.0f},
        {"down or S", with([](ControlSnapshot& s) { s.keyBrake = true; }), 0.0f, 1.0f},
        {"pad A", with([](ControlSnapshot& s) { s.padA = true; }), 1.0f, 0.0f},
        {"pad B", with([](ControlSnapshot& s) { s.padB = true; }), 0.0f, 1.0f},
        {"right trigger half", with([](ControlSnapshot& s) { s.padRightTrigger = 0.5f; }), 0.5f, 0.0f},
        {"left trigger a quarter", with([](ControlSnapshot& s) { s.padLeftTrigger = 0.25f; }), 0.0f, 0.25f},
        {"gas pedal", with([](ControlSnapshot& s) { s.gasPressed = 1.0f; }), 1.0f, 0.0f},
        {"brake pedal", with([](ControlSnapshot& s) { s.brakePressed = 1.0f; }), 0.0f, 1.0f},
        {"trigger and pedal: the stronger", with([](ControlSnapshot& s) {
             s.padRightTrigger = 0.3f;
             s.gasPressed = 1.0f;
         }),
         1.0f, 0.0f},
        {"gas and brake together reach the truck as both", with([](ControlSnapshot& s) {
             s.keyThrottle = true;
             s.brakePressed = 1.0f;
         }),
         1.0f, 1.0f},
        {"a trigger past its range", with([](ControlSnapshot& s) { s.padRightTrigger = 1.7f; }), 1.0f, 0.0f},
    };
    for (ControlMode mode : kModes) {
        for (const PedalCase& c : cases) {
            // A new model for each row, or the ramp left by the row before would leak into this
            // one.
            ControlModels models;
            const DriverInput input = hold(models, mode, c.snapshot, kPedalRampSeconds);
            SCOPED_TRACE(std::string(controlModeName(mode)) + ": " + c.name);
            EXPECT_FLOAT_EQ(input.throttle, c.throttle);
            EXPECT_FLOAT_EQ(input.brake, c.brake);
            EXPECT_FLOAT_EQ(input.steer, 0.0f);
        }
    }
}

// `brakes` picks the output that is read: brake when true, throttle when false.
struct RampCase {
    const char* name;
    void (*press)(ControlSnapshot&);
    bool brakes;
};

TEST(ControlModels, KeysAndPedalsRampInAndOutOverHalfASecond) {
    const RampCase cases[] = {
        {"up or W", [](ControlSnapshot& s) { s.keyThrottle = true; }, false},
        {"pad A", [](ControlSnapshot& s) { s.padA = true; }, false},
        {"gas pedal at its top", [](ControlSnapshot& s) { s.gasPressed = 1.0f; }, false},
        {"down or S", [](ControlSnapshot& s) { s.keyBrake = true; }, true},
        {"brake pedal at its top", [](ControlSnapshot& s) { s.brakePressed = 1.0f; }, true},
    };
    for (const RampCase& c : cases) {
        SCOPED_TRACE(c.name);
        // One model lives through the whole press and release, so each hold below goes on from
        // where the last one ended.
        ControlModels models;
        const ControlSnapshot pressed = with(c.press);
        const auto read = [&](const DriverInput& in) { return c.brakes ? in.brake : in.throttle; };
        // The ramp starts from the lightest press, not from 0, and has already moved on by one
        // frame.
        const float first = kLightestPedalPress + PedalRamp::kPerSecond * kFrame;
        EXPECT_NEAR(read(models.step(ControlMode::TouchScreen, pressed, kFrame)), first, 1e-5f)
            << "a light press at once, not full";
        // A quarter second adds 0.5, which is 2 per second. The next quarter would go past 1 and
        // is held there; after release two more quarters bring it to 0.5 and then 0.
        EXPECT_NEAR(read(hold(models, ControlMode::TouchScreen, pressed, 0.25f)), first + 0.5f, 0.01f);
        EXPECT_FLOAT_EQ(read(hold(models, ControlMode::TouchScreen, pressed, 0.25f)), 1.0f) << "full by half a second";
        EXPECT_NEAR(read(hold(models, ControlMode::TouchScreen, {}, 0.25f)), 0.5f, 0.01f) << "and out as slowly";
        EXPECT_FLOAT_EQ(read(hold(models, ControlMode::TouchScreen, {}, 0.25f)), 0.0f);
    }
}

TEST(ControlModels, TriggersActAtOnceAndOvertakeARampingKey) {
    ControlModels models;
    ControlSnapshot trigger;
    trigger.padRightTrigger = 0.6f;
    // One frame is enough for the full 0.6, so the trigger does not go through the ramp.
    EXPECT_FLOAT_EQ(models.step(ControlMode::TouchScreen, trigger, kFrame).throttle, 0.6f);
    trigger.padRightTrigger = 0.0f;
    EXPECT_FLOAT_EQ(models.step(ControlMode::TouchScreen, trigger, kFrame).throttle, 0.0f) << "and let go at once";
    trigger.keyThrottle = true;
    trigger.padRightTrigger = 0.3f;
    // One frame of ramp leaves the key well under 0.3. The result is exactly the trigger's value,
    // so the larger of the two counts and they are not added.
    EXPECT_FLOAT_EQ(models.step(ControlMode::TouchScreen, trigger, kFrame).throttle, 0.3f) << "the key is still low";
}

TEST(ControlModels, APedalPressesAsFarAsTheFingerIsUpIt) {
    EXPECT_FLOAT_EQ(pedalPress(0.0f), kLightestPedalPress) << "the bottom edge is a light press";
    // Halfway between 0.1 and 1: 0.1 + 0.5 * 0.9 = 0.55.
    EXPECT_NEAR(pedalPress(0.5f), 0.55f, 1e-5f) << "halfway up, about half";
    EXPECT_FLOAT_EQ(pedalPress(1.0f), 1.0f);
    EXPECT_FLOAT_EQ(pedalPress(1.4f), 1.0f) << "a finger slid past the top";
    EXPECT_FLOAT_EQ(pedalPress(-0.3f), kLightestPedalPress) << "or past the bottom, still holding";

    ControlModels models;
    ControlSnapshot halfway;
    halfway.gasPressed = pedalPress(0.5f);
    // A full second is twice what the ramp needs to reach 1, so a value still at 0.55 has settled
    // there.
    EXPECT_NEAR(hold(models, ControlMode::SteeringWheel, halfway, 1.0f).throttle, 0.55f, 1e-5f)
        << "the ramp settles on the press, not on full";
}

TEST(ControlModels, KeysAndTheStickSteerInEveryMode) {
    for (ControlMode mode : kModes) {
        SCOPED_TRACE(controlModeName(mode));
        ControlModels models;
        ControlSnapshot left;
        left.keyLeft = true;
        // 0.5 in 0.2 s is 2.5 per second. The 0.3 s that follow would lead to -1.25, so they also
        // show the stop at full lock.
        EXPECT_NEAR(hold(models, mode, left, 0.2f).steer, -0.5f, 0.01f) << "keys ramp, not jump";
        EXPECT_FLOAT_EQ(hold(models, mode, left, 0.3f).steer, -1.0f);
        // From -1 to -0.5 in 0.1 s is 5 per second, twice the rate of the press. The next 0.2 s
        // are more than the rest needs, and steer must stop at 0 without crossing over.
        EXPECT_NEAR(hold(models, mode, {}, 0.1f).steer, -0.5f, 0.01f) << "and come back faster";
        EXPECT_FLOAT_EQ(hold(models, mode, {}, 0.2f).steer, 0.0f);

        ControlSnapshot stick;
        stick.padStickX = 0.1f;
        EXPECT_FLOAT_EQ(models.step(mode, stick, kFrame).steer, 0.0f) << "inside the stick's dead zone";
        // Travel outside the dead zone is spread over the whole range: with a zone of 0.15, (0.575
        // - 0.15) / 0.85 = 0.5. The stick gets there in one frame, without a ramp.
        stick.padStickX = 0.575f;
        EXPECT_NEAR(models.step(mode, stick, kFrame).steer, 0.5f, 1e-5f);
        stick.padStickX = -1.0f;
        EXPECT_FLOAT_EQ(models.step(mode, stick, kFrame).steer, -1.0f);
    }
}

TEST(ControlModels, TheStrongerSteerWins) {
    ControlModels models;
    ControlSnapshot both;
    both.keyRight = true;
    both.padStickX = -0.575f;  // half left
    // After 0.1 s the key has reached only 0.25 to the right, so the stick's 0.5 to the left is
    // the larger in size and wins whole; a sum would give -0.25. After 0.4 s in all the key is at
    // 1 and takes over.
    EXPECT_NEAR(hold(models, ControlMode::TouchScreen, both, 0.1f).steer, -0.5f, 1e-5f)
        << "the stick, while the key ramps";
    EXPECT_FLOAT_EQ(hold(models, ControlMode::TouchScreen, both, 0.3f).steer, 1.0f) << "then the key at full lock";
}

TEST(TouchButtons, ArrowsRampTowardFullLockAndSteerOnlyInTheirMode) {
    ControlModels models;
    ControlSnapshot right;
    right.rightHeld = true;
    right.gasPressed = 1.0f;  // gas and steering at once, two fingers
    const DriverInput rampUp = hold(models, ControlMode::TouchScreen, right, 0.1f);
    // The arrows climb at the same 2.5 per second as the keys: 0.25 after 0.1 s, and full lock
    // well within the 0.4 s that follow.
    EXPECT_NEAR(rampUp.steer, 0.25f, 0.01f);
    EXPECT_NEAR(rampUp.throttle, kLightestPedalPress + PedalRamp::kPerSecond * 0.1f, 0.01f)
        << "the gas pedal ramps in alongside";
    EXPECT_FLOAT_EQ(hold(models, ControlMode::TouchScreen, right, 0.4f).steer, 1.0f);

    ControlSnapshot bothArrows;
    bothArrows.leftHeld = true;
    bothArrows.rightHeld = true;
    // The model comes here at full lock, so this also needs the way back: 0.2 s at 5 per second,
    // inside the 0.3 s held.
    EXPECT_FLOAT_EQ(hold(models, ControlMode::TouchScreen, bothArrows, 0.3f).steer, 0.0f) << "they cancel";

    for (ControlMode other : {ControlMode::Gyro, ControlMode::SteeringWheel}) {
        // A new model, so that no steer is left over from the touch mode above.
        ControlModels fresh;
        EXPECT_FLOAT_EQ(hold(fresh, other, right, 0.5f).steer, 0.0f) << controlModeName(other);
    }
}

// Pitch 89 is the hard case, where y has almost vanished. At roll 12, an angle taken from x and y
// alone would be about 85 degrees, so z has to count as well.
TEST(Tilt, RollIsTheScreensTiltWhateverTheDevicesPitch) {
    for (float pitch : {0.0f, 30.0f, 60.0f, 89.0f}) {
        for (float roll : {-40.0f, -5.0f, 0.0f, 12.0f, 70.0f}) {
            EXPECT_NEAR(TiltModel::rollDegrees(tiltedRight(roll, pitch)), roll, 1e-3f)
                << "pitch " << pitch << " roll " << roll;
        }
    }
    EXPECT_NEAR(TiltModel::rollDegrees({0.0f, 0.0f, -1.0f}), 0.0f, 1e-5f) << "flat on a table";
    // All of gravity along x: the screen stands on its side.
    EXPECT_NEAR(TiltModel::rollDegrees({1.0f, 0.0f, 0.0f}), 90.0f, 1e-4f);
}

struct TiltCase {
    int sensitivity;
    float rollDegrees;
    float steer;
};

// The rows fit (roll - 3) / (full - 3), with full lock at 30 degrees for 100%, 15 for 200% and 60
// for 50%. So 16.5 at 100% gives 13.5 / 27 = 0.5, 9 at 200% gives 6 / 12 and 31.5 at 50% gives
// 28.5 / 57. The neutral zone stays at 3 degrees whatever the sensitivity, and its edge still
// counts as neutral.
TEST(Tilt, ANeutralZoneThenSteerGrowsToFullLockAtAnAngleSetBySensitivity) {
    const TiltCase cases[] = {
        {100, 0.0f, 0.0f},    {100, 2.9f, 0.0f},  {100, -3.0f, 0.0f}, {100, 16.5f, 0.5f},
        {100, -16.5f, -0.5f}, {100, 30.0f, 1.0f}, {100, 80.0f, 1.0f}, {200, 9.0f, 0.5f},
        {200, 15.0f, 1.0f},   {200, 2.0f, 0.0f},  {50, 31.5f, 0.5f},  {50, -60.0f, -1.0f},
    };
    for (const TiltCase& c : cases) {
        TiltModel tilt;
        tilt.setSensitivity(c.sensitivity);
        ControlSnapshot snapshot;
        // Tipped back by 40 degrees, so the table holds for a device that is not upright.
        snapshot.acceleration = tiltedRight(c.rollDegrees, 40.0f);
        // Stops the test here if there is no reading, since the next line dereferences the
        // optional.
        ASSERT_TRUE(tilt.steer(snapshot).has_value());
        EXPECT_NEAR(*tilt.steer(snapshot), c.steer, 1e-4f) << c.sensitivity << "% at " << c.rollDegrees << " degrees";
    }
}

TEST(Tilt, SensitivityIsHeldToItsRangeAndUnsetMeansTheDefault) {
    // Just 0 stands for unset and gives 100. Other values are held to 50 to 200, so -20 becomes
    // 50, not the default.
    const std::pair<int, int> cases[] = {{0, 100}, {10, 50}, {-20, 50}, {125, 125}, {500, 200}};
    for (const auto& [asked, kept] : cases) {
        TiltModel tilt;
        tilt.setSensitivity(asked);
        EXPECT_EQ(tilt.sensitivity(), kept) << asked;
    }
}

TEST(Tilt, CalibrationMakesTheHeldAngleNeutral) {
    TiltModel tilt;
    ControlSnapshot held;
    held.acceleration = tiltedRight(10.0f, 50.0f);
    // Before calibration 10 degrees steers by 7 / 27, about 0.26, so the 0 below comes from
    // calibrating and not from the neutral zone.
    EXPECT_NEAR(*tilt.steer(held), (10.0f - 3.0f) / 27.0f, 1e-4f);
    ASSERT_TRUE(tilt.calibrate(held));
    EXPECT_NEAR(tilt.neutral(), 10.0f, 1e-3f);
    EXPECT_FLOAT_EQ(*tilt.steer(held), 0.0f);
    // 26.5 is 16.5 past the new neutral, and (16.5 - 3) / 27 = 0.5. The pitch changes from 50 to
    // 10 as well, which must make no difference.
    held.acceleration = tiltedRight(26.5f, 10.0f);
    EXPECT_NEAR(*tilt.steer(held), 0.5f, 1e-4f);
    held.acceleration = tiltedRight(0.0f);
    EXPECT_NEAR(*tilt.steer(held), -(10.0f - 3.0f) / 27.0f, 1e-4f) << "level is now a tilt to the left";
}

TEST(Tilt, ADeviceWithoutASensorSteersNothingAndKeepsItsCalibration) {
    TiltModel tilt;
    // Set to something other than 0, so a failed calibration that cleared it would show.
    tilt.setNeutral(10.0f);
    ControlSnapshot none;
    EXPECT_FALSE(tilt.steer(none).has_value()) << "nothing to read";
    none.acceleration = Vec3(0.0f);  // a device that has no sensor reports nothing
    EXPECT_FALSE(tilt.steer(none).has_value());
    EXPECT_FALSE(tilt.calibrate(none));
    EXPECT_FLOAT_EQ(tilt.neutral(), 10.0f);
}

TEST(Tilt, TiltSteersOnlyInItsModeAlongsideThePedals) {
    ControlSnapshot tilted;
    tilted.acceleration = tiltedRight(30.0f);
    tilted.gasPressed = 1.0f;
    ControlModels models;
    // Held for the whole pedal ramp so that the throttle is full as well; 30 degrees is full lock
    // at the default sensitivity.
    const DriverInput gyro = hold(models, ControlMode::Gyro, tilted, kPedalRampSeconds);
    EXPECT_FLOAT_EQ(gyro.steer, 1.0f) << "tilt is direct: the device is the wheel";
    EXPECT_FLOAT_EQ(gyro.throttle, 1.0f);
    // Same model and same tilt, straight after full lock: the change of mode must drop the steer
    // within one frame.
    EXPECT_FLOAT_EQ(models.step(ControlMode::TouchScreen, tilted, kFrame).steer, 0.0f);
    EXPECT_FLOAT_EQ(models.step(ControlMode::SteeringWheel, tilted, kFrame).steer, 0.0f);
}

// Drags the wheel's pointer around the centre, at `radius`, from one clockwise angle to another,
// in steps of at most 30 degrees a frame.
void drag(SteeringWheelModel& wheel, float fromDegrees, float toDegrees, float radius = 100.0f) {
    // Steps stay far below half a turn, beyond which the shorter way round would point in the
    // other direction. A drag of 270 degrees takes 9.
    const float steps = std::ceil(std::abs(toDegrees - fromDegrees) / 30.0f);
    // Runs once more than `steps`: the first pass puts the pointer at the start angle. The max
    // below avoids dividing by 0 when both angles are equal.
    for (int i = 0; i <= static_cast<int>(steps); ++i) {
        const float at =
            glm::radians(fromDegrees + (toDegrees - fromDegrees) * static_cast<float>(i) / std::max(steps, 1.0f));
        // Angles run clockwise from the top with y up: 0 is (0, 100) and 90 is (100, 0). The wheel
        // is not let go at the end, so a second drag carries on the same hold.
        wheel.step(true, {radius * std::sin(at), radius * std::cos(at)}, kFrame);
    }
}

TEST(SteeringWheel, TurnsWithTheDragFromWhereverItIsGrabbed) {
    SteeringWheelModel wheel;
    drag(wheel, -90.0f, 0.0f);  // grabbed at its left, pulled up over the top: a quarter turn right
    EXPECT_NEAR(wheel.angle(), 90.0f, 1e-3f);
    // Full lock is 450 degrees, so a quarter turn steers by 90 / 450 = 0.2.
    EXPECT_NEAR(wheel.steer(), 0.2f, 1e-5f);
    drag(wheel, 0.0f, 270.0f);  // on round, past the bottom, across the half-turn seam of the angle
    EXPECT_NEAR(wheel.angle(), 360.0f, 1e-3f);
    // 270 to -30 is 300 degrees back, and 360 - 300 = 60.
    drag(wheel, 270.0f, -30.0f);  // back again, to the left
    EXPECT_NEAR(wheel.angle(), 60.0f, 1e-3f);
}

TEST(SteeringWheel, StopsAtFullLockAndFollowsStraightBackFromIt) {
    SteeringWheelModel wheel;
    drag(wheel, 0.0f, 720.0f);
    EXPECT_FLOAT_EQ(wheel.angle(), 450.0f);
    EXPECT_FLOAT_EQ(wheel.steer(), 1.0f);
    // Had the wheel stored up the 270 degrees dragged past the stop, these 90 back would not move
    // it; instead it goes from 450 to 360 at once.
    drag(wheel, 720.0f, 630.0f);
    EXPECT_NEAR(wheel.angle(), 360.0f, 1e-3f) << "no slack to take up after the stop";
    // Lock to lock is 900 degrees, so 1440 to the left must run into the other stop.
    drag(wheel, 0.0f, -1440.0f);
    EXPECT_FLOAT_EQ(wheel.steer(), -1.0f);
}

TEST(SteeringWheel, SpringsBackToCentreWhenLetGo) {
    SteeringWheelModel wheel;
    drag(wheel, 0.0f, 450.0f);
    // 225 degrees in 15 frames is 15 a frame, or 900 per second.
    for (int frame = 0; frame < 15; ++frame) wheel.step(false, {}, kFrame);
    EXPECT_NEAR(wheel.angle(), 225.0f, 1e-2f) << "half way after a quarter second";
    // The remaining 225 degrees need 15 frames; the sixteenth leaves room for rounding and shows
    // that the wheel does not run past centre.
    for (int frame = 0; frame < 16; ++frame) wheel.step(false, {}, kFrame);
    EXPECT_FLOAT_EQ(wheel.angle(), 0.0f) << "and it stops at centre";

    drag(wheel, 0.0f, -200.0f);
    // One step of a whole second could cover 900 degrees with only 200 to go, so the return has to
    // stop at 0.
    wheel.step(false, {}, 1.0f);
    EXPECT_FLOAT_EQ(wheel.angle(), 0.0f) << "from the left too, without overshooting";
}

TEST(SteeringWheel, APointerAtTheCentreNeitherTurnsNorJumpsTheWheel) {
    SteeringWheelModel wheel;
    drag(wheel, 0.0f, 90.0f);
    // So close to the centre a tiny move swings the pointer's angle widely, so these positions
    // must not turn the wheel. Coming out on the left starts a new reference there instead of
    // adding the half turn from the right side.
    wheel.step(true, {0.0f, 3.0f}, kFrame);  // slides over the hub...
    wheel.step(true, {-3.0f, 0.0f}, kFrame);
    wheel.step(true, {-100.0f, 0.0f}, kFrame);  // ...and out the other side
    EXPECT_NEAR(wheel.angle(), 90.0f, 1e-3f);
    // Starts where the pointer already is, so only the 30 degrees of the drag are added.
    drag(wheel, -90.0f, -60.0f);
    EXPECT_NEAR(wheel.angle(), 120.0f, 1e-3f) << "then turns on from there";
}

TEST(SteeringWheel, ADragThatBeganBetweenFramesTurnsFromWhereTheFingerWentDown) {
    SteeringWheelModel wheel;
    // Down at the top and already a quarter turn round by the first frame that sees it.
    wheel.step(true, {100.0f, 0.0f}, kFrame, Vec2{0.0f, 100.0f});
    // Measured from the point where the finger went down. Without that point the first step would
    // merely grab the wheel and the angle would be 0.
    EXPECT_NEAR(wheel.angle(), 90.0f, 1e-3f);
    // The bottom is 90 degrees on from the last pointer but 180 from the down point, which is
    // passed again here and must not be used twice.
    wheel.step(true, {0.0f, -100.0f}, kFrame, Vec2{0.0f, 100.0f});
    EXPECT_NEAR(wheel.angle(), 180.0f, 1e-3f) << "the down point counts once, at the start of the hold";
}

TEST(SteeringWheel, SteersOnlyInItsModeAndIsCentredWhenItComesBack) {
    ControlModels models;
    ControlSnapshot grab;
    grab.wheelHeld = true;
    grab.wheelPointer = {0.0f, 100.0f};
    // The first step only takes hold at the top; the turn is measured from there.
    models.step(ControlMode::SteeringWheel, grab, kFrame);
    grab.wheelPointer = {100.0f, 0.0f};  // a quarter turn right
    EXPECT_NEAR(models.step(ControlMode::SteeringWheel, grab, kFrame).steer, 0.2f, 1e-5f);
    // The snapshot still holds the wheel, yet in another mode it must be centred. Half a second is
    // ample, as 90 degrees at 900 per second take 0.1 s.
    EXPECT_FLOAT_EQ(models.step(ControlMode::TouchScreen, grab, 0.5f).steer, 0.0f);
    EXPECT_FLOAT_EQ(models.wheel().angle(), 0.0f);
}

}  // namespace
