#include "content/mobile_controls_ui.h"

#include <string>

#include "content/ui_builder.h"
#include "platform/mobile_controls.h"
#include "platform/scene.h"
#include "platform/ui.h"

namespace {

// Dark faces, so their white arrows read over a bright sky or sunlit ground as well as a dark one.
constexpr Vec4 kControl{0.14f, 0.13f, 0.12f, 0.72f};
constexpr Vec4 kWheel{1.0f, 1.0f, 1.0f, 0.72f};
constexpr Vec4 kGas{0.36f, 0.80f, 0.30f, 0.95f};
constexpr Vec4 kBrake{0.70f, 0.16f, 0.12f, 0.95f};
constexpr Vec2 kBottomLeft{0.0f, 0.0f};
constexpr Vec2 kBottomRight{1.0f, 0.0f};

GameObject& makeGroup(Scene& scene, const char* name, GameObject& parent) { return scene.createObject(name, &parent); }

// An image that a finger holds from down to up.
UiHoldArea& makeHoldArea(Scene& scene, const char* name, GameObject& parent, UiRect rect, const char* sprite,
                         Vec4 color = kControl) {
    GameObject& object = makeImage(scene, name, parent, rect, sprite, color);
    return object.addComponent<UiHoldArea>();
}

constexpr Vec4 kPedalFill{1.0f, 1.0f, 1.0f, 0.30f};

UiHoldArea& makePedal(Scene& scene, const char* name, GameObject& parent, UiRect rect, const char* label, Vec4 color,
                      UiImage*& fill) {
    UiHoldArea& pedal = makeHoldArea(scene, name, parent, rect, "pedal", color);
    // Empty until pressed; the controls size it. It must not take the finger from the pedal.
    GameObject& fillObject = makeImage(scene, std::string(name) + "Fill", pedal.gameObject(),
                                       rectAt({0.5f, 0.0f}, {0.0f, 0.0f}, {rect.size.x, 0.0f}), "backdrop", kPedalFill);
    fill = fillObject.getComponent<UiImage>();
    fill->takesTaps = false;
    // Under the pedal's lowest tread line.
    makeText(scene, std::string(name) + "Label", pedal.gameObject(),
             rectAt({0.5f, 0.0f}, {0.0f, 20.0f}, {rect.size.x - 8.0f, 30.0f}), label, 24.0f)
        .getComponent<UiText>()
        ->color = textColorOn(color);
    return pedal;
}

// Tilt mode leaves the left thumb free: its settings sit where the wheel and arrows would.
void addTiltControls(Scene& scene, GameObject& group, MobileControls& controls) {
    makeButton(scene, "CalibrateButton", group, rectAt(kBottomLeft, {141.0f, 265.0f}, {230.0f, 64.0f}), "Calibrate",
               controls, "Calibrate", "", palette::kButtonDark);
    makeButton(scene, "TiltLessButton", group, rectAt(kBottomLeft, {58.0f, 175.0f}, {68.0f, 68.0f}), "-", controls,
               "TiltLess", "", palette::kButtonDark);
    GameObject& label = makeText(scene, "sensitivityText", group, rectAt(kBottomLeft, {141.0f, 175.0f}, {90.0f, 64.0f}),
                                 "Tilt 100%", 22.0f);
    controls.sensitivityText = label.getComponent<UiText>();
    makeButton(scene, "TiltMoreButton", group, rectAt(kBottomLeft, {224.0f, 175.0f}, {68.0f, 68.0f}), "+", controls,
               "TiltMore", "", palette::kButtonDark);
}

}  // namespace

MobileControls& addMobileControls(Scene& scene, GameObject& canvasRoot) {
    GameObject& root = scene.createObject("MobileControls", &canvasRoot);
    MobileControls& controls = root.addComponent<MobileControls>();

    // Gas under the right thumb, brake beside it: shown in every mode.
    GameObject& pedals = makeGroup(scene, "pedals", root);
    controls.gasPedal = &makePedal(scene, "gasPedal", pedals, rectAt(kBottomRight, {-78.0f, 190.0f}, {112.0f, 230.0f}),
                                   "GAS", kGas, controls.gasFill);
    controls.brakePedal = &makePedal(scene, "brakePedal", pedals,
                                     rectAt(kBottomRight, {-200.0f, 160.0f}, {112.0f, 170.0f}), "BRAKE", kBrake,
                                     controls.brakeFill);
    controls.pedals = &pedals;

    GameObject& arrows = makeGroup(scene, "touchButtons", root);
    controls.steerLeft = &makeHoldArea(scene, "steerLeft", arrows,
                                       rectAt(kBottomLeft, {80.0f, 165.0f}, {112.0f, 140.0f}), "arrow_left");
    controls.steerRight = &makeHoldArea(scene, "steerRight", arrows,
                                        rectAt(kBottomLeft, {200.0f, 165.0f}, {112.0f, 140.0f}), "arrow_right");
    controls.touchButtons = &arrows;

    controls.wheel = &makeHoldArea(scene, "steeringWheel", root,
                                   rectAt(kBottomLeft, {141.0f, 190.0f}, {230.0f, 230.0f}), "steering_wheel", kWheel);
    controls.steeringWheel = &controls.wheel->gameObject();

    GameObject& tilt = makeGroup(scene, "tiltControls", root);
    addTiltControls(scene, tilt, controls);
    controls.tiltControls = &tilt;

    // The behaviour shows the active mode's controls from its first frame.
    arrows.setActive(false);
    controls.steeringWheel->setActive(false);
    tilt.setActive(false);
    return controls;
}
