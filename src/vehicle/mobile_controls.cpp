/*
 * Turns touch, tilt, keyboard and gamepad state into one driver input per frame and keeps the
 * on-screen controls in step with it. readControls gathers a snapshot, steps the control models
 * with it and hands the result to Driver; update calls it after setting which controls are
 * visible, and then poses the pedals and steering wheel from the same result. An open panel hides
 * the controls and decides whether a back press pauses or resumes. The tilt settings are loaded
 * from PlayerPrefs in start and written back when a button changes them.
 */
#include "platform/mobile_controls.h"

#include <cmath>
#include <initializer_list>
#include <string>

#include "platform/application.h"
#include "platform/game_object.h"
#include "platform/input.h"
#include "platform/operations.h"
#include "platform/player_prefs.h"
#include "platform/scene.h"
#include "platform/time.h"
#include "platform/ui.h"

namespace {

// The element's centre in canvas units, y up, as pointers report positions.
Vec2 canvasCentre(const GameObject& object) { return Ui::canvasPoint(Ui::screenRect(object).centre()); }

// An unset area counts as hidden, so callers may pass null.
bool shown(const UiHoldArea* area) { return area && area->gameObject().activeInHierarchy(); }
bool held(const UiHoldArea* area) { return shown(area) && area->held(); }

// Compares with activeSelf, so a group under a hidden parent is not set again every frame.
void setShown(GameObject* group, bool show) {
    if (group && group->activeSelf() != show) group->setActive(show);
}

// How far the holding finger is up the pedal, as pedalPress reads it; 0 when not held.
float pedalPressOf(const UiHoldArea* pedal) {
    if (!held(pedal)) return 0.0f;
    const ScreenRect rect = Ui::screenRect(pedal->gameObject());
    const float bottom = Ui::canvasPoint(rect.max).y;  // screen y grows down, canvas y up
    const float top = Ui::canvasPoint(rect.min).y;
    // A pedal without height would divide by zero below; it counts as pressed at its very top.
    if (top <= bottom) return pedalPress(1.0f);
    // With the pedal from 100 to 300, a finger at 150 passes 0.25 to pedalPress.
    return pedalPress((pedal->pointerPosition().y - bottom) / (top - bottom));
}

constexpr float kHeldShade = 0.65f;

void showPedal(UiHoldArea* pedal, UiImage* fill, Vec4 restColor, float amount) {
    if (!pedal) return;
    // Shades from the stored rest colour, not the current one, which would darken further each
    // frame. Alpha is kept.
    if (auto* image = pedal->gameObject().getComponent<UiImage>())
        image->color = held(pedal) ? Vec4{Vec3(restColor) * kHeldShade, restColor.a} : restColor;
    if (!fill) return;
    const auto* pedalImage = pedal->gameObject().getComponent<UiImage>();
    const float height = pedalImage ? pedalImage->rect.size.y : 0.0f;
    // Anchored at the bottom middle and raised by half its own height, the fill grows upwards: a
    // pedal 200 high at 0.5 gets a fill 100 high, offset 50.
    fill->rect.anchor = {0.5f, 0.0f};
    fill->rect.size.y = height * amount;
    fill->rect.offset = {0.0f, height * amount * 0.5f};
}

Vec4 colorOf(const UiHoldArea* area) {
    const auto* image = area ? area->gameObject().getComponent<UiImage>() : nullptr;
    return image ? image->color : Vec4{1.0f};
}

std::string sensitivityLabel(int percent) { return "Tilt " + std::to_string(percent) + "%"; }

// As a tap would: only a shown button that nothing covers.
void pressIfReachable(std::string_view operation) {
    UiButton* button = Ui::findButton(operation, true);
    if (button && Ui::hitTest(Ui::screenRect(button->gameObject()).centre()) == button) button->press();
}

}  // namespace

bool MobileControls::runOperation(std::string_view name, std::string_view text) {
    static constexpr Operation<MobileControls> operations[] = {{"Calibrate", &MobileControls::Calibrate},
                                                               {"TiltMore", &MobileControls::TiltMore},
                                                               {"TiltLess", &MobileControls::TiltLess}};
    return runOperationFrom(*this, operations, name, text);
}

void MobileControls::start() {
    Scene& scene = gameObject().scene();
    pausePanel_ = scene.find("PausePanel");
    failPanel_ = scene.find("FailPanel");
    completePanel_ = scene.find("CompletePanel");
    // The neutral is stored in whole hundredths: 25 is read as 0.25.
    models_.tilt().setNeutral(static_cast<float>(PlayerPrefs::getInt("TiltNeutral")) / 100.0f);
    models_.tilt().setSensitivity(PlayerPrefs::getInt("TiltSensitivity"));
    if (sensitivityText) sensitivityText->text = sensitivityLabel(models_.tilt().sensitivity());
    // Taken before the first showPedal, which overwrites the images' colours.
    gasColor_ = colorOf(gasPedal);
    brakeColor_ = colorOf(brakePedal);
    // Seeded with the present state, so that neither a Start button already down nor an earlier
    // focus loss pauses the game on the first frame.
    startWasHeld_ = Input::padButtonHeld(PadButton::Start);
    focusLossesSeen_ = Application::focusLosses();
}

void MobileControls::onEnable() { Driver::setSource(this); }

void MobileControls::readControls() {
    // Later calls in the same frame keep the first reading; stepping the models again would count
    // the frame's time twice.
    if (readInFrame_ == Time::frameCount()) return;
    readInFrame_ = Time::frameCount();
    // The controls answer the player's hands in real time, also while the game is slowed.
    read_ = models_.step(currentControlMode(), readSnapshot(), Time::unscaledDeltaTime());
    Driver::setFromControls(read_);
}

void MobileControls::update() {
    const bool panel = panelUp();
    // Set before reading because held() ignores hidden areas: when a panel has opened, the pedals
    // let go in this frame's reading, unless a physics step took it earlier.
    showControlsOf(currentControlMode(), panel);
    readControls();  // when no physics step has asked this frame
    showPedals();
    // The wheel shows the steering, also when keys or a gamepad steer.
    if (steeringWheel)
        steeringWheel->transform().setLocalRotation(
            quatFromEuler({0.0f, 0.0f, -read_.steer * SteeringWheelModel::kMaxDegrees}));
    pauseOnRequest(panel);
}

void MobileControls::onDisable() {
    // Besides unregistering, hands over a default input, so the last reading, perhaps with the gas
    // down, is not what Driver was left with.
    Driver::setSource(nullptr);
    Driver::setFromControls(DriverInput{});
}

bool MobileControls::panelUp() const {
    for (const GameObject* panel : {pausePanel_, failPanel_, completePanel_})
        if (panel && panel->activeInHierarchy()) return true;
    return false;
}

void MobileControls::showControlsOf(ControlMode mode, bool panel) {
    // The pedals serve every control mode; each of the other groups belongs to one.
    setShown(pedals, !panel);
    setShown(touchButtons, !panel && mode == ControlMode::TouchScreen);
    setShown(steeringWheel, !panel && mode == ControlMode::SteeringWheel);
    setShown(tiltControls, !panel && mode == ControlMode::Gyro);
}

ControlSnapshot MobileControls::readSnapshot() const {
    ControlSnapshot in;
    in.keyThrottle = Input::keyHeld(Key::Up) || Input::keyHeld(Key::W);
    in.keyBrake = Input::keyHeld(Key::Down) || Input::keyHeld(Key::S);
    in.keyLeft = Input::keyHeld(Key::Left) || Input::keyHeld(Key::A);
    in.keyRight = Input::keyHeld(Key::Right) || Input::keyHeld(Key::D);

    in.padStickX = Input::padAxis(PadAxis::LeftX);
    in.padRightTrigger = Input::padAxis(PadAxis::RightTrigger);
    in.padLeftTrigger = Input::padAxis(PadAxis::LeftTrigger);
    in.padA = Input::padButtonHeld(PadButton::A);
    in.padB = Input::padButtonHeld(PadButton::B);

    in.gasPressed = pedalPressOf(gasPedal);
    in.brakePressed = pedalPressOf(brakePedal);
    in.leftHeld = held(steerLeft);
    in.rightHeld = held(steerRight);
    // Both points are taken relative to the wheel's centre: with the centre at (200, 150), a
    // finger at (260, 150) gives (60, 0). When not held, they keep the snapshot's defaults.
    if (held(wheel)) {
        in.wheelHeld = true;
        const Vec2 centre = canvasCentre(wheel->gameObject());
        in.wheelPointer = wheel->pointerPosition() - centre;
        in.wheelDownPointer = wheel->downPosition() - centre;
    }

    // On a desktop without a sensor the window gives the mouse's position across the screen as one.
    in.acceleration = Input::acceleration();
    return in;
}

void MobileControls::showPedals() {
    showPedal(gasPedal, gasFill, gasColor_, read_.throttle);
    showPedal(brakePedal, brakeFill, brakeColor_, read_.brake);
}

void MobileControls::pauseOnRequest(bool panel) {
    // Both are asked before any branch because each call updates what it remembers. Were focusLost
    // skipped while a panel is up, that loss would be noticed only after the panel closed and
    // would pause the game again.
    const bool back = backPressed();
    const bool leftTheGame = focusLost();
    if (!panel) {
        if (back || leftTheGame) pressIfReachable("Pause");
    } else if (back && pausePanel_ && pausePanel_->activeInHierarchy()) {
        // Only the pause panel answers to back; on the fail and complete panels a press does
        // nothing here.
        pressIfReachable("Resume");
    }
}

// Esc (the phone's back key arrives as Esc) or the gamepad's Start, pressed since the last frame.
bool MobileControls::backPressed() {
    const bool startHeld = Input::padButtonHeld(PadButton::Start);
    // Only the change from up to down counts, so holding Start does not pause and resume in turn.
    const bool startPressed = startHeld && !startWasHeld_;
    startWasHeld_ = startHeld;
    return startPressed || Input::keyPressedThisFrame(Key::Escape);
}

bool MobileControls::focusLost() {
    const std::uint32_t losses = Application::focusLosses();
    // Several losses between two frames count as one.
    const bool lost = losses != focusLossesSeen_;
    focusLossesSeen_ = losses;
    return lost;
}

void MobileControls::Calibrate() {
    if (Input::tiltSensor()) {
        ControlSnapshot now;
        now.acceleration = Input::acceleration();
        // A failed calibration leaves the saved neutral as it was.
        if (!models_.tilt().calibrate(now)) return;
    } else {
        // The mouse stands in for the phone, level at the window's centre; pressing the button
        // with it must not make the button's place straight ahead.
        models_.tilt().setNeutral(0.0f);
    }
    // Rounded, since a plain cast would cut 0.256 to 25; it is saved as 26 and comes back as 0.26
    // at the next start.
    PlayerPrefs::setInt("TiltNeutral", static_cast<int>(std::lround(models_.tilt().neutral() * 100.0f)));
}

void MobileControls::TiltMore() { setSensitivity(models_.tilt().sensitivity() + TiltModel::kSensitivityStep); }

void MobileControls::TiltLess() { setSensitivity(models_.tilt().sensitivity() - TiltModel::kSensitivityStep); }

void MobileControls::setSensitivity(int percent) {
    models_.tilt().setSensitivity(percent);
    // Saves and shows the value read back from the model, so both match what it kept of the
    // request.
    PlayerPrefs::setInt("TiltSensitivity", models_.tilt().sensitivity());
    if (sensitivityText) sensitivityText->text = sensitivityLabel(models_.tilt().sensitivity());
}
