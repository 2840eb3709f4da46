// The driving controls through the real binary's input path: fingers on the pedals, arrows and
// wheel (several at once), tilt and its calibration, keys and the gamepad in every mode, and
// pausing by Esc and by a lost window focus.

#include <gtest/gtest.h>

#include <string>

#include "platform/control_models.h"
#include "support/mudhaul_process.h"

namespace {

using nlohmann::json;

// Control centres on the 1280x720 canvas, y up from the bottom-left.
constexpr const char* kGas = "1202 190";
constexpr const char* kBrake = "1080 160";
constexpr const char* kLeftArrow = "80 165";
constexpr const char* kRightArrow = "200 165";
// The wheel's centre is kept as numbers, unlike the pedals and arrows, because points on its rim
// are worked out from it.
constexpr double kWheelX = 141.0;
constexpr double kWheelY = 190.0;

// A parking level (or a stunt level) started from its list with the chosen control button.
std::string startLevel(const std::string& list, const std::string& controlButton) {
    // The control button pressed after the level decides the control mode, which the tests read
    // back from the dump as TouchScreen, Gyro or SteeringWheel.
    return "scene " + list + "\nframes 1\npress Level01\npress " + controlButton + "\nwait 5\nframes 1\n";
}

// A point on a circle of radius 80 around the wheel's centre, `degrees` clockwise from the top.
std::string onWheel(double degrees) {
    // Sine goes with x and cosine with y, the reverse of the usual order, because the angle starts
    // at the top and runs clockwise. With y pointing up, 0 degrees gives (141, 270) and 90 degrees
    // gives (221, 190).
    const double radians = degrees * 3.14159265358979 / 180.0;
    return std::to_string(kWheelX + 80.0 * std::sin(radians)) + " " + std::to_string(kWheelY + 80.0 * std::cos(radians));
}

// This returns a copy, so a value has to be read in the same statement. A reference kept from it
// would dangle.
json driver(const json& dump) { return dump["driver"]; }

// The data folder belongs to this call, so no settings pass from one run to another and a test can
// look at saved values only through a dump. A bad exit code is recorded without stopping the test,
// and the callers' check on the number of dumps catches a run that ended early.
RunResult runOk(const std::string& script) {
    TempFolder data;
    RunResult run = runScript(data.path(), script);
    EXPECT_EQ(run.exitCode, 0) << run.output << run.errors;
    return run;
}

// Each press uses a new finger number, and the gas finger stays down while the second lifts and
// the third lands, so the controls must follow every finger separately. The waits give the pedals
// and the steering time to reach their final values before each dump.
TEST(DrivingControlsFlow, TouchButtonsHeldByTwoFingersGiveGasAndSteerTogether) {
    const RunResult run = runOk(startLevel("LevelSelection2", "Button") +
                                "touch down 1 " + kGas + "\n"
                                "touch down 2 " + kLeftArrow + "\n"
                                "wait 0.5\ndump\n"
                                "touch up 2\n"
                                "touch down 3 " + kRightArrow + "\n"
                                "wait 1\ndump\n"
                                "touch up 1\ntouch up 3\n"
                                "touch down 4 " + kBrake + "\n"
                                "wait 0.5\ndump\n"
                                "touch up 4\n"
                                "wait 0.5\ndump\n");
    const auto dumps = run.dumps();
    ASSERT_EQ(dumps.size(), 4u);
    EXPECT_EQ(dumps[0]["scene"], "GamePlay2");
    EXPECT_EQ(dumps[0]["controlMode"], "TouchScreen");
    // The fingers are on the pedals' middles: about half gas, half brake.
    EXPECT_NEAR(driver(dumps[0])["throttle"].get<double>(), pedalPress(0.5f), 0.01);
    EXPECT_EQ(driver(dumps[0])["steer"], -1.0);
    EXPECT_NEAR(driver(dumps[1])["throttle"].get<double>(), pedalPress(0.5f), 0.01)
        << "the gas finger stays down while the other changes arrow";
    EXPECT_EQ(driver(dumps[1])["steer"], 1.0);
    // The gas finger was lifted before the brake was touched, and half a second is enough for the
    // throttle to fall all the way to zero.
    EXPECT_EQ(driver(dumps[2])["throttle"], 0.0);
    EXPECT_NEAR(driver(dumps[2])["brake"].get<double>(), pedalPress(0.5f), 0.01);
    EXPECT_EQ(driver(dumps[2])["steer"], 0.0) << "steering comes back to centre when let go";
    // The whole object is compared, so this also fails if a further field appears in the driver's
    // part of the dump.
    EXPECT_EQ(driver(dumps[3]), json({{"throttle", 0.0}, {"brake", 0.0}, {"steer", 0.0}, {"held", false}}));
}

// The finger takes hold at the top of the wheel, so the angles that follow are also the turn since
// the grab. A point on the rim repeats every 360 degrees, and 540 is the same spot as 180, so the
// full turn can come only from adding up the moves.
TEST(DrivingControlsFlow, TheWheelTurnsWithTheDraggingFingerUpToItsLockAndSpringsBack) {
    std::string script = startLevel("LevelSelection3", "Steer") + "touch down 1 " + onWheel(0) + "\n" +
                         "touch down 2 " + kGas + "\n";
    // A quarter turn at a time, a frame each, clockwise: after 90 degrees, then after 540
    // (beyond the lock of 450).
    script += "touch move 1 " + onWheel(90) + "\nframes 1\ndump\n";
    // Steps of 90 degrees with a frame after each keep every move under half a turn, where the
    // direction of the drag is clear. One jump to the last point would look like a turn of 180
    // degrees.
    for (int degrees = 180; degrees <= 540; degrees += 90) script += "touch move 1 " + onWheel(degrees) + "\nframes 1\n";
    script += "dump\ntouch up 1\nframes 1\ndump\nwait 0.6\ndump\n";
    const RunResult run = runOk(script);
    const auto dumps = run.dumps();
    ASSERT_EQ(dumps.size(), 4u);
    EXPECT_EQ(dumps[0]["scene"], "GamePlay3");
    EXPECT_EQ(dumps[0]["controlMode"], "SteeringWheel");
    // A turn of 90 degrees out of the lock's 450 is a steer of 0.2.
    EXPECT_NEAR(driver(dumps[0])["steer"].get<double>(), 90.0 / 450.0, 0.01);
    EXPECT_GT(driver(dumps[0])["throttle"], 0.1) << "gas with a second finger while steering, ramping in";
    EXPECT_NEAR(driver(dumps[3])["throttle"].get<double>(), pedalPress(0.5f), 0.01) << "and there a moment later";
    EXPECT_EQ(driver(dumps[1])["steer"], 1.0) << "held at full lock";
    const double afterOneFrame = driver(dumps[2])["steer"].get<double>();
    // One frame takes off less than a tenth of the lock, or 45 degrees. Had the wheel's angle run
    // on to 540, a step that small would still leave it beyond 450 and read as full lock, so a
    // value under 1 shows that the overshoot was not stored.
    EXPECT_GT(afterOneFrame, 0.9);
    EXPECT_LT(afterOneFrame, 1.0) << "it springs back once let go";
    EXPECT_EQ(driver(dumps[3])["steer"], 0.0);
}

// The values are held as floats, and 0.35 has no exact binary form, so they are compared as floats
// and not with the double literal.
TEST(DrivingControlsFlow, TheRunnersDriveHoldsExactlyItsValueWithNoRamp) {
    const RunResult run = runOk(startLevel("LevelSelection2", "Button") +
                                "drive 0.35 -0.5\nframes 1\ndump\n"
                                "touch down 1 " + kGas + "\nframes 10\ndump\n"
                                "touch up 1\ndrive 0 0\nframes 1\ndump\n");
    const auto dumps = run.dumps();
    ASSERT_EQ(dumps.size(), 3u);
    EXPECT_FLOAT_EQ(driver(dumps[0])["throttle"].get<float>(), 0.35f) << "at once, not ramped";
    EXPECT_FLOAT_EQ(driver(dumps[0])["steer"].get<float>(), -0.5f);
    // The finger stays on the gas for ten frames, long enough for a pedal that was being listened
    // to to start moving the value.
    EXPECT_FLOAT_EQ(driver(dumps[1])["throttle"].get<float>(), 0.35f) << "a finger on the pedal does not move it";
    EXPECT_EQ(driver(dumps[2])["throttle"], 0.0);
}

// The same tilt is sent before the calibration and again after the restart, and its meaning
// changes from full right to straight ahead. Only a neutral that outlives the reloaded scene gives
// 0 in the last dump.
TEST(DrivingControlsFlow, TiltSteersAroundTheCalibratedNeutralWhichIsSaved) {
    // 30 degrees to the right: full steer at the usual sensitivity.
    const std::string tiltedRight = "tilt 0.5 0 -0.8660254\n";
    const RunResult run = runOk(startLevel("LevelSelection2", "Tilt") + tiltedRight +
                                "frames 1\ndump\n"
                                "press Calibrate\nframes 1\ndump\n"
                                "tilt 0 0 -1\nframes 1\ndump\n"
                                // A new level keeps the calibration.
                                "call Restart\nwait 1\n" + tiltedRight + "frames 1\ndump\n");
    const auto dumps = run.dumps();
    ASSERT_EQ(dumps.size(), 4u);
    EXPECT_EQ(dumps[0]["controlMode"], "Gyro");
    EXPECT_NEAR(driver(dumps[0])["steer"].get<double>(), 1.0, 1e-4);
    EXPECT_EQ(driver(dumps[1])["steer"], 0.0);
    // The neutral is saved as a whole number in hundredths of a degree, so 30 degrees become 3000.
    EXPECT_EQ(dumps[1]["prefs"]["TiltNeutral"], json({{"int", 3000}}));
    EXPECT_NEAR(driver(dumps[2])["steer"].get<double>(), -1.0, 1e-4) << "level is now 30 degrees to the left";
    EXPECT_EQ(dumps[3]["scene"], "GamePlay2");
    EXPECT_EQ(driver(dumps[3])["steer"], 0.0);
}

struct ModeCase {
    const char* list;
    const char* controlButton;
    const char* mode;
};
// GoogleTest finds this by argument lookup and uses it to print the parameter. Without it, a
// failure would show the struct as raw bytes.
void PrintTo(const ModeCase& c, std::ostream* out) { *out << c.mode; }

class KeysInEveryMode : public ::testing::TestWithParam<ModeCase> {};

// Each pair of keys mixes an arrow with a letter, Up with A and then S with Right, so both sets
// must work together. Everything is released before the next device takes over, otherwise a key
// still held could account for the pad's values.
TEST_P(KeysInEveryMode, ArrowsWasdAndThePadDriveAndEscPauses) {
    const ModeCase& c = GetParam();
    const RunResult run = runOk(startLevel(c.list, c.controlButton) +
                                "key down Up\nkey down A\nwait 0.5\ndump\n"
                                "key up Up\nkey up A\nkey down S\nkey down Right\nwait 1\ndump\n"
                                "key up S\nkey up Right\n"
                                "pad axis LeftX -1\npad axis RightTrigger 1\nwait 0.1\ndump\n"
                                "pad axis LeftX 0\npad axis RightTrigger 0\n"
                                "key down Escape\nframes 1\nkey up Escape\ndump\n");
    const auto dumps = run.dumps();
    ASSERT_EQ(dumps.size(), 4u);
    EXPECT_EQ(dumps[0]["controlMode"], c.mode);
    // Keys are all or nothing, so the values reach exactly 1 once the ramp is done, unlike a
    // finger on the middle of a pedal.
    EXPECT_EQ(driver(dumps[0])["throttle"], 1.0);
    EXPECT_EQ(driver(dumps[0])["steer"], -1.0);
    EXPECT_EQ(driver(dumps[1])["brake"], 1.0);
    EXPECT_EQ(driver(dumps[1])["steer"], 1.0);
    // The pad has only a tenth of a second to get here, against at least half a second for the
    // keys.
    EXPECT_EQ(driver(dumps[2])["throttle"], 1.0);
    EXPECT_EQ(driver(dumps[2])["steer"], -1.0);
    EXPECT_EQ(dumps[3]["objects"]["PausePanel"], true);
    EXPECT_EQ(dumps[3]["timeScale"], 0.01);
}

// The mode doubles as the test's name, so it has to be unique in this list and made of letters and
// digits.
INSTANTIATE_TEST_SUITE_P(Modes, KeysInEveryMode,
                         ::testing::Values(ModeCase{"LevelSelection2", "Button", "TouchScreen"},
                                           ModeCase{"LevelSelection2", "Tilt", "Gyro"},
                                           ModeCase{"LevelSelection3", "Steer", "SteeringWheel"}),
                         [](const auto& param) { return std::string(param.param.mode); });

// The focus is lost for the second time 80.2 s after resuming, which falls between the end of the
// clock at 80 s and the fail panel half a second later. The pause before it hardly uses up the
// clock, since time runs at a hundredth meanwhile.
TEST(DrivingControlsFlow, LosingTheFocusPausesALevelButNotOneThatIsEnding) {
    // Timed parking level 1: 80 s on the clock, then the fail sequence's half second.
    const RunResult run = runOk(startLevel("LevelSelection2", "Steer") + "scene GamePlay22\nframes 1\n" +
                                "focus out\nframes 1\nfocus in\ndump\n"
                                "press Resume\nframes 1\n"
                                "wait 80.2\nfocus out\nframes 1\ndump\n"
                                "focus in\nwait 1\ndump\n");
    const auto dumps = run.dumps();
    ASSERT_EQ(dumps.size(), 3u);
    // The focus is already back when this dump is taken and the panel is still up, so the script
    // has to press Resume to go on.
    EXPECT_EQ(dumps[0]["objects"]["PausePanel"], true);
    EXPECT_EQ(dumps[0]["timeScale"], 0.01);
    EXPECT_EQ(dumps[1]["objects"]["FailPanel"], false) << "the fail sequence is still waiting";
    EXPECT_EQ(dumps[1]["objects"]["PausePanel"], false) << "no pause once the level has begun to end";
    // A pause at this point would have left the time scale at 0.01.
    EXPECT_EQ(dumps[1]["timeScale"], 1.0);
    EXPECT_EQ(dumps[2]["objects"]["FailPanel"], true);
    EXPECT_EQ(dumps[2]["objects"]["PausePanel"], false);
}

// W and Shift go down while the free camera is on and are never released. The second press of F
// therefore hands a key that is already held back to the truck, and the throttle must rise without
// a new press.
TEST(DrivingControlsFlow, TheFKeyFliesTheFreeCameraWhileTheTruckWaits) {
    const RunResult run = runOk(startLevel("LevelSelection2", "Button") +
                                "key down F\nframes 1\nkey up F\n"
                                "key down W\nkey down LeftShift\nwait 1\ndump\n"
                                "key down F\nframes 1\nkey up F\nwait 1\ndump\n");
    const auto dumps = run.dumps();
    ASSERT_EQ(dumps.size(), 2u);
    EXPECT_EQ(driver(dumps[0])["throttle"], 0.0) << "W flies the camera, not the truck";
    // The speed is checked along with the throttle, so a truck moved by anything else during that
    // second would be noticed too.
    EXPECT_LT(dumps[0]["truck"]["speedKmh"].get<double>(), 1.0);
    EXPECT_GT(driver(dumps[1])["throttle"].get<double>(), 0.5) << "back on the truck, W drives again";
}

}  // namespace
