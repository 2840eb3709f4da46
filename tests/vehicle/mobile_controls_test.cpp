// The level's driving controls: which on-screen controls each mode shows, the tilt settings,
// what reaches the driver, and pausing by Esc, the gamepad's Start and a lost window focus.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "content/mobile_controls_ui.h"
#include "content/truck_builder.h"
#include "content/ui_builder.h"
#include "engine/core/input.h"
#include "fixtures/engine_fixture.h"
#include "platform/mobile_controls.h"
#include "platform/operations.h"
#include "platform/physics.h"
#include "platform/time.h"
#include "platform/player_prefs.h"
#include "platform/ui.h"
#include "platform/vehicle.h"

namespace {

// A level's pause flow, as the level controllers have it.
struct PauseCounter : Behaviour {
    // levelUiScene fills this in once the panels exist. Pause and Resume use it without a null
    // check, so a scene with this controller must set it before any button is pressed.
    GameObject* PausePanel = nullptr;
    int pauses = 0;
    int resumes = 0;
    void Pause() {
        ++pauses;
        PausePanel->setActive(true);
    }
    void Resume() {
        ++resumes;
        PausePanel->setActive(false);
    }
    // The buttons carry only the operation's name, and this table turns the name into the member
    // call. The counters therefore count presses that came all the way through a button.
    bool runOperation(std::string_view name, std::string_view text) override {
        static constexpr Operation<PauseCounter> operations[] = {{"Pause", &PauseCounter::Pause},
                                                                 {"Resume", &PauseCounter::Resume}};
        return runOperationFrom(*this, operations, name, text);
    }
};

// A level's UI: a pause button, the driving controls, then the pause and outcome panels.
void levelUiScene(Scene& scene) {
    // Made before the canvas because both buttons take it as their target.
    auto& controller = scene.createObject("Controller").addComponent<PauseCounter>();
    GameObject& canvas = makeCanvas(scene);
    makeButton(scene, "PauseButton", canvas, rectAt({1.0f, 1.0f}, {-70.0f, -56.0f}, {110.0f, 76.0f}), "Pause",
               controller, "Pause");
    addMobileControls(scene, canvas);
    // The tests look these panels up by name. They start closed, since an open one hides the
    // driving controls.
    for (const char* name : {"PausePanel", "FailPanel", "CompletePanel"})
        makePanel(scene, name, canvas, rectAt({0.5f, 0.5f}, {0.0f, 0.0f}, {680.0f, 420.0f}), palette::kPanel, false);
    // This has to follow the loop that makes the panel. The resume button then becomes the panel's
    // child, so it shows and hides with it.
    controller.PausePanel = scene.find("PausePanel");
    makeButton(scene, "ResumeButton", *controller.PausePanel, rectAt({0.5f, 0.0f}, {0.0f, 80.0f}, {150.0f, 72.0f}),
               "Resume", controller, "Resume");
}

class MobileControlsTest : public EngineFixture {
protected:
    void SetUp() override {
        // The driver's input is static and outlives a scene, so a pedal left down by an earlier
        // test would otherwise carry over into this one.
        Driver::release();
        loadScene("Level", levelUiScene);
    }
    // Looked up anew on each call, so it stays right after a test loads the level a second time.
    MobileControls& controls() { return *scene().find("MobileControls")->getComponent<MobileControls>(); }
    PauseCounter& controller() { return *scene().find("Controller")->getComponent<PauseCounter>(); }
    // Asks about the whole parent chain: a control whose parent is hidden counts as hidden even if
    // its own flag is on.
    bool shown(const char* name) { return scene().find(name)->activeInHierarchy(); }
};

// What one mode should show. The arrows flag stands for both steering arrows, and the tilt flag
// for the calibrate button and the sensitivity text together. The pedals have no flag because they
// are expected in each mode.
struct ShownCase {
    ControlMode mode;
    bool arrows;
    bool wheel;
    bool tilt;
};

TEST_F(MobileControlsTest, EachModeShowsItsOwnControlsAndThePedals) {
    // Touch screen comes again at the end to check the way back: the arrows must return and the
    // wheel must go after a switch during play, not just on the first setup.
    const ShownCase cases[] = {{ControlMode::TouchScreen, true, false, false},
                               {ControlMode::Gyro, false, false, true},
                               {ControlMode::SteeringWheel, false, true, false},
                               {ControlMode::TouchScreen, true, false, false}};
    for (const ShownCase& c : cases) {
        SCOPED_TRACE(controlModeName(c.mode));
        SetControlMode(c.mode);  // also in the middle of a level: the cargo level's control switch
        // The controls take up a new mode when a frame runs, not inside SetControlMode.
        frames(1);
        EXPECT_TRUE(shown("gasPedal"));
        EXPECT_TRUE(shown("brakePedal"));
        EXPECT_EQ(shown("steerLeft"), c.arrows);
        EXPECT_EQ(shown("steerRight"), c.arrows);
        EXPECT_EQ(shown("steeringWheel"), c.wheel);
        EXPECT_EQ(shown("CalibrateButton"), c.tilt);
        EXPECT_EQ(shown("sensitivityText"), c.tilt);
    }
}

TEST_F(MobileControlsTest, ThePanelsHideTheControlsAndTheyComeBackAfter) {
    SetControlMode(ControlMode::SteeringWheel);
    for (const char* panel : {"PausePanel", "FailPanel", "CompletePanel"}) {
        SCOPED_TRACE(panel);
        scene().find(panel)->setActive(true);
        // The controls notice the panel during a frame, so both opening and closing need one
        // before the check.
        frames(1);
        EXPECT_FALSE(shown("gasPedal"));
        EXPECT_FALSE(shown("steeringWheel"));
        scene().find(panel)->setActive(false);
        frames(1);
        EXPECT_TRUE(shown("gasPedal"));
        EXPECT_TRUE(shown("steeringWheel"));
    }
}

TEST_F(MobileControlsTest, SensitivityStepsWithinItsRangeIsSavedAndShown) {
    SetControlMode(ControlMode::Gyro);
    frames(1);
    EXPECT_EQ(scene().find("sensitivityText")->getComponent<UiText>()->text, "Tilt 100%");
    // Goes through the real button once, to prove that it is wired to TiltMore; the later presses
    // call the method directly. One step is 25, from 100 to 125.
    Ui::findButton("TiltMore", true)->press();
    EXPECT_EQ(controls().models().tilt().sensitivity(), 125);
    EXPECT_EQ(PlayerPrefs::getInt("TiltSensitivity"), 125);
    EXPECT_EQ(scene().find("sensitivityText")->getComponent<UiText>()->text, "Tilt 125%");
    // Ten steps of 25 from 125 would give 375, so the value has to stop at the upper limit of 200.
    for (int press = 0; press < 10; ++press) controls().TiltMore();
    EXPECT_EQ(PlayerPrefs::getInt("TiltSensitivity"), 200);
    // Ten steps down from 200 would give -50, so it stops at 50. The saved number is the limited
    // one, not the raw sum.
    for (int press = 0; press < 10; ++press) controls().TiltLess();
    EXPECT_EQ(PlayerPrefs::getInt("TiltSensitivity"), 50);
    EXPECT_EQ(scene().find("sensitivityText")->getComponent<UiText>()->text, "Tilt 50%");
}

TEST_F(MobileControlsTest, ALevelStartsWithTheSavedTiltSettings) {
    PlayerPrefs::setInt("TiltSensitivity", 150);
    // The neutral angle is saved as a whole number of hundredths of a degree, so -1250 is read
    // back as -12.5 degrees.
    PlayerPrefs::setInt("TiltNeutral", -1250);
    // SetUp has already loaded a level with the earlier settings; saved values are read at level
    // start, so the level must be loaded again.
    loadScene("Level", levelUiScene);
    frames(1);
    EXPECT_EQ(controls().models().tilt().sensitivity(), 150);
    EXPECT_FLOAT_EQ(controls().models().tilt().neutral(), -12.5f);
    EXPECT_EQ(scene().find("sensitivityText")->getComponent<UiText>()->text, "Tilt 150%");

    // A saved value is limited on reading as well: 9000 becomes 200 rather than reaching the
    // steering.
    PlayerPrefs::setInt("TiltSensitivity", 9000);  // not written by the game
    loadScene("Level", levelUiScene);
    frames(1);
    EXPECT_EQ(controls().models().tilt().sensitivity(), 200);
}

TEST_F(MobileControlsTest, CalibrateTakesTheSensorsTiltAndOnADesktopCentresTheMouseStandIn) {
    SetControlMode(ControlMode::Gyro);
    // A vector of length one with sin 30 = 0.5 to the right and cos 30 = 0.866 down through the
    // screen, so the angle between them is 30 degrees.
    const Vec3 tiltedRight{0.5f, 0.0f, -0.8660254f};  // 30 degrees
    runtime.input().setAcceleration(tiltedRight);
    frames(1);
    controls().Calibrate();
    EXPECT_NEAR(controls().models().tilt().neutral(), 30.0f, 1e-3f);
    // 30 degrees in hundredths.
    EXPECT_EQ(PlayerPrefs::getInt("TiltNeutral"), 3000);

    // The window's mouse stand-in, with the mouse over the button at the left of the window.
    runtime.input().setTiltSensor(false);
    // This reads as 30 degrees to the left. Without a sensor it only says where the mouse is while
    // clicking, so the neutral must become 0 and not -30.
    runtime.input().setAcceleration({-0.5f, 0.0f, -0.8660254f});
    controls().Calibrate();
    EXPECT_FLOAT_EQ(controls().models().tilt().neutral(), 0.0f);
    EXPECT_EQ(PlayerPrefs::getInt("TiltNeutral"), 0);
    // With the neutral back at 0 the whole 30 degrees count, which gives full steer after a single
    // frame. Had the earlier neutral of 30 stayed, the same tilt would mean straight ahead.
    runtime.input().setAcceleration(tiltedRight);
    frames(1);
    EXPECT_FLOAT_EQ(Driver::input().steer, 1.0f);
}

TEST_F(MobileControlsTest, TheWheelShowsTheSteeringAlsoWhenAKeySteers) {
    SetControlMode(ControlMode::SteeringWheel);
    const auto wheelTurn = [&] {
        const float z = scene().find("steeringWheel")->transform().localEulerAngles().z;
        // Adding two full turns keeps the angle positive before fmod, which would otherwise keep a
        // minus sign: -112.5 becomes 607.5 and then 247.5.
        return std::fmod(z + 720.0f, 360.0f);  // the wheel's picture turns clockwise as z falls
    };
    runtime.input().setKey(Key::D, true);
    frames(6);  // 0.1 s of a 0.4 s ramp: a quarter of the lock, 112.5 degrees
    EXPECT_NEAR(Driver::input().steer, 0.25f, 0.01f);
    // A quarter steer is 112.5 degrees, so full steer is 450 degrees of wheel. Turning clockwise
    // lowers z, hence 360 - 112.5 = 247.5.
    EXPECT_NEAR(wheelTurn(), 360.0f - 112.5f, 3.0f);
    runtime.input().setKey(Key::D, false);
    frames(30);
    // A wheel at centre may read 0.0001 or 359.9999, so the shorter way round to zero is compared.
    EXPECT_NEAR(std::min(wheelTurn(), 360.0f - wheelTurn()), 0.0f, 1e-3f) << "back at centre";
}

// A canvas point on the gas pedal's centre line, `fractionUp` of the way from its bottom edge.
Vec2 upThePedal(const GameObject& pedal, float fractionUp) {
    const ScreenRect rect = Ui::screenRect(pedal);
    // Screen y grows downwards, so the largest y is the pedal's bottom edge. Both edges are
    // converted because the pointer calls below take canvas points.
    const Vec2 bottom = Ui::canvasPoint({rect.centre().x, rect.max.y});
    const Vec2 top = Ui::canvasPoint({rect.centre().x, rect.min.y});
    return bottom + (top - bottom) * fractionUp;
}

TEST_F(MobileControlsTest, AFingerUpThePedalPressesItThatFarAndShowsItHeld) {
    frames(1);
    const GameObject& pedal = *scene().find("gasPedal");
    const UiImage& look = *pedal.getComponent<UiImage>();
    const UiImage& fill = *scene().find("gasPedalFill")->getComponent<UiImage>();
    // A copy, because look refers to the live image and its colour changes while the pedal is
    // held.
    const Vec4 rest = look.color;
    EXPECT_FLOAT_EQ(fill.rect.size.y, 0.0f) << "nothing pressed, nothing filled";

    // The same pointer number is used for the press, the slides and the release, so this is one
    // finger that never leaves the pedal in between.
    ASSERT_TRUE(runtime.input().pointerDown(0, upThePedal(pedal, 0.5f)));
    frames(1);
    EXPECT_LT(Driver::input().throttle, 0.2f) << "the gas ramps in";
    // Long enough for the ramp to finish, so that the throttle can be compared with the height of
    // the finger.
    frames(40);
    EXPECT_NEAR(Driver::input().throttle, pedalPress(0.5f), 0.02f) << "halfway up, about half";
    EXPECT_LT(look.color.g, rest.g) << "a held pedal darkens";
    EXPECT_FLOAT_EQ(look.color.a, rest.a);
    // The fill follows the throttle that reaches the driver, not the finger, so it rises with the
    // ramp: at half throttle it covers half the pedal's height.
    EXPECT_NEAR(fill.rect.size.y, look.rect.size.y * Driver::input().throttle, 1e-3f);

    ASSERT_TRUE(runtime.input().pointerMove(0, upThePedal(pedal, 0.95f)));
    frames(40);
    EXPECT_NEAR(Driver::input().throttle, pedalPress(0.95f), 0.02f) << "sliding up presses harder";
    ASSERT_TRUE(runtime.input().pointerMove(0, upThePedal(pedal, 0.1f)));
    frames(40);
    EXPECT_NEAR(Driver::input().throttle, pedalPress(0.1f), 0.02f) << "and down, lighter";

    ASSERT_TRUE(runtime.input().pointerUp(0));
    // The colour is back after one frame, but the throttle still has to ramp down, which is why
    // its check waits for 40 more.
    frames(1);
    EXPECT_EQ(look.color, rest) << "let go, it looks as before";
    frames(40);
    EXPECT_FLOAT_EQ(Driver::input().throttle, 0.0f);
    EXPECT_FLOAT_EQ(fill.rect.size.y, 0.0f);
}

TEST_F(MobileControlsTest, NothingHeldDrivesNothingAndLeavingTheLevelLetsGo) {
    frames(2);
    EXPECT_FLOAT_EQ(Driver::input().throttle, 0.0f);
    EXPECT_FLOAT_EQ(Driver::input().steer, 0.0f);
    Driver::setFromControls({1.0f, 0.0f, 0.5f});  // as if a pedal was down when the level ended
    // No frame runs before the checks, so switching the object off must itself clear the input. A
    // later update could not do it, as an inactive object gets none.
    scene().find("MobileControls")->setActive(false);
    EXPECT_FLOAT_EQ(Driver::input().throttle, 0.0f);
    EXPECT_FLOAT_EQ(Driver::input().steer, 0.0f);
}

enum class Back { EscapeKey, PadStart };

// The name ends up in the test's name, so it may hold only letters and digits.
struct BackCase {
    const char* name;
    Back back;
};

// Runs each pause test once per way of going back, so the key and the gamepad button are held to
// the same behaviour.
class BackPauses : public MobileControlsTest, public ::testing::WithParamInterface<BackCase> {
protected:
    void press(bool down) {
        if (GetParam().back == Back::EscapeKey)
            runtime.input().setKey(Key::Escape, down);
        else
            runtime.input().setPadButton(PadButton::Start, down);
    }
    // One press: down for a frame, then up.
    void tapBack() {
        press(true);
        frames(1);
        // The release needs a frame of its own; without it the next tap would look like the same
        // press still being held.
        press(false);
        frames(1);
    }
};

TEST_P(BackPauses, OnePressPausesTheNextResumesAndHoldingDoesNotRepeat) {
    frames(1);
    press(true);
    frames(5);  // held down over several frames
    // Only the moment of going down counts. If the held state counted, five frames would pause and
    // resume in turn.
    EXPECT_EQ(controller().pauses, 1);
    EXPECT_EQ(controller().resumes, 0);
    press(false);
    frames(1);
    tapBack();
    EXPECT_EQ(controller().resumes, 1);
    EXPECT_FALSE(scene().find("PausePanel")->activeSelf());
    // The third press shows that resuming leaves the toggle ready to pause again.
    tapBack();
    EXPECT_EQ(controller().pauses, 2);
}

TEST_P(BackPauses, NothingHappensOverAnOutcomePanel) {
    frames(1);
    for (const char* panel : {"FailPanel", "CompletePanel"}) {
        SCOPED_TRACE(panel);
        scene().find(panel)->setActive(true);
        // The counts are never reset between the two panels, so they must still be zero after the
        // second one.
        tapBack();
        EXPECT_EQ(controller().pauses, 0);
        EXPECT_EQ(controller().resumes, 0);
        scene().find(panel)->setActive(false);
    }
}

INSTANTIATE_TEST_SUITE_P(Keys, BackPauses,
                         ::testing::Values(BackCase{"Escape", Back::EscapeKey}, BackCase{"PadStart", Back::PadStart}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(MobileControlsTest, LosingTheFocusPausesOnceEvenWhenItComesBackBeforeTheNextFrame) {
    frames(1);
    runtime.setFocused(false);
    // No frame has run since the loss, so a check of the current focus in the next frame would
    // find nothing. The loss itself has to be remembered until then, and used up once.
    runtime.setFocused(true);
    frames(1);
    EXPECT_EQ(controller().pauses, 1);
    frames(3);
    EXPECT_EQ(controller().pauses, 1) << "one loss, one pause";

    // Lost again while paused: the pause panel stays, nothing resumes.
    runtime.setFocused(false);
    // A loss may only pause. If it pressed back like Esc does, this second one would resume the
    // game behind the player's back.
    frames(2);
    EXPECT_EQ(controller().pauses, 1);
    EXPECT_EQ(controller().resumes, 0);
    EXPECT_TRUE(scene().find("PausePanel")->activeSelf());
}

TEST_F(MobileControlsTest, ALossBeforeTheLevelStartedDoesNotPauseIt) {
    runtime.setFocused(false);
    runtime.setFocused(true);
    // The loss is still waiting when the new level loads, because no frame has run. The level must
    // not take it as its own.
    loadScene("Level", levelUiScene);
    frames(2);
    EXPECT_EQ(controller().pauses, 0);
}

TEST_F(MobileControlsTest, ACoveredPauseButtonIsNotPressedByTheFocusOrEsc) {
    frames(1);
    // A full-screen loading panel over everything, as a level shows while it reloads.
    GameObject& canvas = *scene().find("Canvas");
    // Added last to the canvas, so it lies over the pause button and takes the presses meant for
    // it.
    makePanel(scene(), "loadingPanel", canvas, fullScreen());
    runtime.setFocused(false);
    // Both causes of a pause arrive in the same frame, and neither may get through the cover.
    runtime.input().setKey(Key::Escape, true);
    frames(1);
    EXPECT_EQ(controller().pauses, 0);
}

}  // namespace

namespace {

// The truck on the ground in the level, its controls on screen.
void truckWithControls(Scene& scene) {
    levelUiScene(scene);
    GameObject& ground = scene.createObject("Ground");
    // The box is 1 m thick and centred at -0.5, which puts its top face at y = 0.
    ground.transform().setPosition({0.0f, -0.5f, 0.0f});
    ground.addComponent<Collider>().size = {100.0f, 1.0f, 100.0f};
    buildTruck(scene);
}

class SameFrameControls : public EngineFixture {};

// Keys are read before the frame's physics steps: the truck's first step of the frame in which
// a pedal goes down already drives the wheels.
TEST_F(SameFrameControls, APedalPressedInAFrameDrivesThatFramesPhysicsStep) {
    // This fixture has no SetUp that releases the driver, so the test does it before the truck
    // reads any input.
    Driver::release();
    loadScene("Truck", truckWithControls);
    const float oneStep = Time::fixedDeltaTime;  // frames of one physics step each
    frames(60, oneStep);
    const WheelCollider& wheel = *scene().find("Truck")->getComponent<TruckController>()->wheels[0].collider;
    EXPECT_FLOAT_EQ(wheel.motorTorque, 0.0f);
    runtime.input().setKey(Key::Up, true);
    frames(1, oneStep);
    EXPECT_GT(wheel.motorTorque, 0.0f) << "the frame that saw the key down drove its step";
    // A copy, since wheel refers to the live collider and the next frame changes its torque.
    const float pressedTorque = wheel.motorTorque;
    frames(1, oneStep);
    EXPECT_GT(wheel.motorTorque, pressedTorque) << "the key ramps the gas in";
    runtime.input().setKey(Key::Up, false);
    // The key is already up, but no frame has read that yet, so this is still the torque with the
    // pedal held.
    const float heldTorque = wheel.motorTorque;
    frames(1, oneStep);
    EXPECT_LT(wheel.motorTorque, heldTorque) << "the frame that saw it up drove less";
    frames(25, oneStep);
    EXPECT_FLOAT_EQ(wheel.motorTorque, 0.0f) << "and half a second later, not at all";
}

}  // namespace
