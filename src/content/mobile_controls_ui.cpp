#include "content/mobile_controls_ui.h"

#include <string>

#include "content/ui_builder.h"
#include "platform/mobile_controls.h"
#include "platform/scene.h"
#include "platform/ui.h"

namespace {

constexpr Vec4 kControl{1.0f, 1.0f, 1.0f, 0.78f};
constexpr Vec2 kBottomLeft{0.0f, 0.0f};
constexpr Vec2 kBottomRight{1.0f, 0.0f};
constexpr Vec2 kTopLeft{0.0f, 1.0f};

GameObject& makeGroup(Scene& scene, const char* name, GameObject& parent) { return scene.createObject(name, &parent); }

// An image that a finger holds from down to up.
UiHoldArea& makeHoldArea(Scene& scene, const char* name, GameObject& parent, UiRect rect, const char* sprite) {
    GameObject& object = makeImage(scene, name, parent, rect, sprite, kControl);
    return object.addComponent<UiHoldArea>();
}

void addTiltControls(Scene& scene, GameObject& group, MobileControls& controls) {
    GameObject& calibrate =
        makeButton(scene, "CalibrateButton", group, rectAt(kTopLeft, {110.0f, -60.0f}, {180.0f, 64.0f}), "Calibrate",
                   controls, "Calibrate", "", palette::kButtonDark);
    calibrate.getComponent<UiImage>()->sprite = "calibrate";
    makeButton(scene, "TiltLessButton", group, rectAt(kTopLeft, {245.0f, -60.0f}, {64.0f, 64.0f}), "-", controls,
               "TiltLess", "", palette::kButtonDark);
    GameObject& label = makeText(scene, "sensitivityText", group, rectAt(kTopLeft, {355.0f, -60.0f}, {150.0f, 64.0f}),
                                 "Tilt 100%", 26.0f);
    controls.sensitivityText = label.getComponent<UiText>();
    makeButton(scene, "TiltMoreButton", group, rectAt(kTopLeft, {465.0f, -60.0f}, {64.0f, 64.0f}), "+", controls,
               "TiltMore", "", palette::kButtonDark);
}

}  // namespace

MobileControls& addMobileControls(Scene& scene, GameObject& canvasRoot) {
    GameObject& root = scene.createObject("MobileControls", &canvasRoot);
    MobileControls& controls = root.addComponent<MobileControls>();

    // Gas under the right thumb, brake beside it: shown in every mode.
    GameObject& pedals = makeGroup(scene, "pedals", root);
    controls.gasPedal = &makeHoldArea(scene, "gasPedal", pedals,
                                      rectAt(kBottomRight, {-110.0f, 300.0f}, {130.0f, 230.0f}), "pedal_gas");
    controls.brakePedal = &makeHoldArea(scene, "brakePedal", pedals,
                                        rectAt(kBottomRight, {-270.0f, 270.0f}, {130.0f, 170.0f}), "pedal_brake");
    controls.pedals = &pedals;

    GameObject& arrows = makeGroup(scene, "touchButtons", root);
    controls.steerLeft = &makeHoldArea(scene, "steerLeft", arrows,
                                       rectAt(kBottomLeft, {110.0f, 265.0f}, {150.0f, 150.0f}), "arrow_left");
    controls.steerRight = &makeHoldArea(scene, "steerRight", arrows,
                                        rectAt(kBottomLeft, {285.0f, 265.0f}, {150.0f, 150.0f}), "arrow_right");
    controls.touchButtons = &arrows;

    controls.wheel = &makeHoldArea(scene, "steeringWheel", root,
                                   rectAt(kBottomLeft, {215.0f, 340.0f}, {300.0f, 300.0f}), "steering_wheel");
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
