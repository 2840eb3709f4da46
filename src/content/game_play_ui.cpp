/*
 * Builds the interface of a level scene under one canvas and binds its buttons to the level
 * controller by operation name. buildLevelUi creates the overlay first, then the touch controls,
 * the pause, fail and complete panels and finally the optional loading panel, an order that lets
 * later elements cover earlier ones. Pointers the controller needs are gathered in a LevelUi,
 * where omitted parts stay null. The truck should already be in the scene, because the speedometer
 * looks it up by name while the overlay is built.
 */
#include "content/game_play_ui.h"

#include <initializer_list>
#include <string>

#include "content/mobile_controls_ui.h"
#include "content/ui_builder.h"
#include "platform/scene.h"
#include "platform/ui.h"
#include "platform/vehicle.h"
#include "play/FailReasonLabel.h"
#include "play/GamePlay.h"
#include "play/LevelStopwatch.h"
#include "play/Speedometer.h"

namespace {

// A widest row of four buttons takes 648 of the 680 units, leaving 16 at each side. A fifth button
// would not fit at the present button size.
constexpr Vec2 kPanelSize{680.0f, 420.0f};
constexpr Vec2 kPanelButtonSize{150.0f, 72.0f};
constexpr float kPanelButtonGap = 16.0f;

// The operation is handed to makeButton along with the controller, so it has to be spelled as the
// controller knows it; the name identifies the object and the label is what the player reads.
struct PanelButton {
    const char* name;
    const char* label;
    const char* operation;
    const char* icon;  // drawn beside the label
};

// A row of buttons along the bottom of a panel, centred.
void addButtonRow(Scene& scene, GameObject& panel, Behaviour& controller, std::initializer_list<PanelButton> buttons) {
    // The gaps number one fewer than the buttons. Three buttons give 3 * 150 + 2 * 16 = 482.
    const float count = static_cast<float>(buttons.size());
    const float rowWidth = count * kPanelButtonSize.x + (count - 1.0f) * kPanelButtonGap;
    // Positions are button centres, so the first lies half a button inside the row's left end: for
    // three buttons -241 + 75 = -166, then 0 and 166.
    float x = -rowWidth * 0.5f + kPanelButtonSize.x * 0.5f;
    for (const PanelButton& button : buttons) {
        GameObject& made = makeButton(scene, button.name, panel, rectAt({0.5f, 0.0f}, {x, 80.0f}, kPanelButtonSize),
                                      button.label, controller, button.operation);
        addButtonIcon(scene, made, button.icon);
        x += kPanelButtonSize.x + kPanelButtonGap;
    }
}

GameObject& makeCentredPanel(Scene& scene, const std::string& name, GameObject& canvas, const std::string& title) {
    GameObject& panel = makePanel(scene, name, canvas, rectAt({0.5f, 0.5f}, {0.0f, 0.0f}, kPanelSize));
    // The title hangs from the panel's top edge and covers 40 to 120 units below it, which leaves
    // the middle free for the text some panels add.
    makeText(scene, name + "Title", panel, rectAt({0.5f, 1.0f}, {0.0f, -80.0f}, {600.0f, 80.0f}), title, 48.0f);
    return panel;
}

// Under the countdown's place at the top left, clear of the pause and control buttons, the cargo
// bar and the controls' columns: a dark backing with the speed and, in a lighter box, the gear.
void addSpeedometer(Scene& scene, GameObject& overlay) {
    // Spans 102 to 162 units below the top edge. The countdown's backing ends at 90, so the two
    // stay 12 apart.
    GameObject& backing = makeImage(scene, "SpeedPanel", overlay, rectAt({0.0f, 1.0f}, {116.0f, -132.0f}, {200.0f, 60.0f}),
                                    "hud_panel", palette::kPanel);
    // A readout only, so it must not take taps; the same holds for the other display images in the
    // overlay.
    backing.getComponent<UiImage>()->takesTaps = false;
    auto& speedometer = backing.addComponent<Speedometer>();
    speedometer.speedText =
        makeText(scene, "speedText", backing, rectAt({0.0f, 0.5f}, {72.0f, 0.0f}, {136.0f, 56.0f}), "0 km/h", 30.0f)
            .getComponent<UiText>();
    // Within the 200 wide backing this box covers 146 to 194, just right of the speed text, which
    // ends at 140.
    GameObject& gearBox = makeImage(scene, "GearBox", backing, rectAt({1.0f, 0.5f}, {-30.0f, 0.0f}, {48.0f, 48.0f}),
                                    "panel", palette::kButtonDark);
    gearBox.getComponent<UiImage>()->takesTaps = false;
    speedometer.gearText =
        makeText(scene, "gearText", gearBox, rectAt({0.5f, 0.5f}, {0.0f, 0.0f}, {48.0f, 48.0f}), "N", 32.0f)
            .getComponent<UiText>();
    // With no object called "Truck" the speedometer is left without a controller and keeps what it
    // has by default. The scene functions therefore make the truck before the UI.
    if (GameObject* truck = scene.find("Truck")) speedometer.truck = truck->getComponent<TruckController>();
}

GameObject& buildOverlay(Scene& scene, GameObject& canvas, Behaviour& controller, const LevelUiOptions& options,
                         LevelUi& ui) {
    GameObject& overlay = scene.createObject("Overlay", &canvas);
    addButtonIcon(scene,
                  makeButton(scene, "PauseButton", overlay, rectAt({1.0f, 1.0f}, {-90.0f, -56.0f}, {150.0f, 76.0f}),
                             "Pause", controller, "Pause"),
                  "pause_icon");
    // Placed left of the pause button: this one ends 180 units from the right edge and the pause
    // button begins at 165.
    if (options.changeControl)
        addButtonIcon(scene,
                      makeButton(scene, "ChangeControlButton", overlay,
                                 rectAt({1.0f, 1.0f}, {-270.0f, -56.0f}, {180.0f, 76.0f}), "Controls", controller,
                                 "ChangeControl", "", palette::kButtonDark),
                      "controls_icon");
    if (options.timer) {
        // On a dark backing, so it reads against a bright sky.
        GameObject& backing = makeImage(scene, "timerPanel", overlay,
                                        rectAt({0.0f, 1.0f}, {116.0f, -56.0f}, {200.0f, 68.0f}), "hud_panel", palette::kPanel);
        backing.getComponent<UiImage>()->takesTaps = false;
        GameObject& clock =
            makeText(scene, "timer", backing, rectAt({0.5f, 0.5f}, {0.0f, 0.0f}, {180.0f, 64.0f}), "", 44.0f);
        ui.timer = clock.getComponent<UiText>();
    }
    addSpeedometer(scene, overlay);
    // Everything below belongs to the cargo bar, so returning here leaves healthbar and
    // parkingimage null. Elements meant for each mode must be added above this line.
    if (!options.progressBar) return overlay;

    GameObject& frame =
        makeImage(scene, "healthbarFrame", overlay, rectAt({0.5f, 1.0f}, {0.0f, -48.0f}, {440.0f, 38.0f}), "bar_frame",
                  palette::kButtonDark);
    frame.getComponent<UiImage>()->takesTaps = false;
    // The fill is 14 narrower and 12 lower than its frame, which leaves a rim of 7 at the sides
    // and 6 above and below.
    GameObject& bar = makeImage(scene, "healthbar", frame, rectAt({0.5f, 0.5f}, {0.0f, 0.0f}, {426.0f, 26.0f}),
                                "bar_fill", palette::kMarker);
    auto* fill = bar.getComponent<UiImage>();
    fill->takesTaps = false;
    fill->filled = true;
    // The bar starts empty; the controller moves it through the pointer stored in ui.healthbar.
    fill->fillAmount = 0.0f;
    ui.healthbar = fill;

    GameObject& marker =
        makeImage(scene, "parkingimage", overlay, rectAt({0.5f, 1.0f}, {0.0f, -104.0f}, {260.0f, 52.0f}), "parking",
                  palette::kGoalMarker, false);
    marker.getComponent<UiImage>()->takesTaps = false;
    // The label is a child of the marker, so the controller needs only the marker's pointer to
    // handle both.
    makeText(scene, "parkingimageLabel", marker, rectAt({0.5f, 0.5f}, {0.0f, 0.0f}, {260.0f, 52.0f}),
             "In the goal zone", 26.0f);
    ui.parkingimage = &marker;
    return overlay;
}

}  // namespace

LevelUi buildLevelUi(Scene& scene, Behaviour& controller, const LevelUiOptions& options) {
    LevelUi ui;
    GameObject& canvas = makeCanvas(scene);
    GameObject& overlay = buildOverlay(scene, canvas, controller, options, ui);
    addMobileControls(scene, canvas);

    GameObject& pausePanel = makeCentredPanel(scene, "PausePanel", canvas, "Paused");
    addButtonRow(scene, pausePanel, controller,
                 {{"ResumeButton", "Resume", "Resume", "play_icon"},
                  {"PauseRestartButton", "Restart", "Restart", "replay_icon"},
                  {"PauseHomeButton", "Home", "Home", "home_icon"}});
    // Hidden once its contents are in place. The controller receives the pointer, as it could not
    // rely on the panel being active.
    pausePanel.setActive(false);
    ui.PausePanel = &pausePanel;

    GameObject& failPanel = makeCentredPanel(scene, "FailPanel", canvas, "Level Failed");
    // Between the title and the buttons: why the level failed.
    GameObject& reason =
        makeText(scene, "FailReason", failPanel, rectAt({0.5f, 0.5f}, {0.0f, 20.0f}, {620.0f, 60.0f}), "", 30.0f);
    // The component sits on the overlay rather than on the fail panel, because the panel is
    // switched off below while the overlay stays active.
    overlay.addComponent<FailReasonLabel>().reasonText = reason.getComponent<UiText>();
    addButtonRow(scene, failPanel, controller,
                 {{"FailReplayButton", "Replay", "Replay", "replay_icon"},
                  {"FailLevelsButton", "Levels", "Levels", "levels_icon"},
                  {"FailHomeButton", "Home", "Home", "home_icon"}});
    failPanel.setActive(false);
    ui.FailPanel = &failPanel;

    GameObject& completePanel = makeCentredPanel(scene, "CompletePanel", canvas, "Level Complete");
    addButtonRow(scene, completePanel, controller,
                 {{"NextButton", "Next", "Next", "next_icon"},
                  {"CompleteReplayButton", "Replay", "Replay", "replay_icon"},
                  {"CompleteLevelsButton", "Levels", "Levels", "levels_icon"},
                  {"CompleteHomeButton", "Home", "Home", "home_icon"}});
    completePanel.setActive(false);
    ui.CompletePanel = &completePanel;
    if (options.timer) {
        // Also on the overlay, since the complete panel that holds its texts starts inactive. The
        // scene function must still choose the stopwatch's mode.
        auto& stopwatch = overlay.addComponent<LevelStopwatch>();
        stopwatch.bestText =
            makeText(scene, "BestTime", completePanel, rectAt({0.5f, 0.5f}, {0.0f, 40.0f}, {400.0f, 50.0f}), "", 34.0f)
                .getComponent<UiText>();
        // Sits just under the best time: measured from the panel's middle, that text reaches down
        // to 15 and this one starts at 12.
        stopwatch.newBest = &makeText(scene, "NewBest", completePanel,
                                      rectAt({0.5f, 0.5f}, {0.0f, -10.0f}, {400.0f, 44.0f}), "New best!", 30.0f);
        stopwatch.newBest->setActive(false);
        ui.stopwatch = &stopwatch;
    }

    if (options.loadingPanel) {
        // Last, so it covers everything while a reload is pending.
        GameObject& loading = makePanel(scene, "loadingPanel", canvas, fullScreen(), palette::kPanel, false);
        makeText(scene, "loadingPanelText", loading, rectAt({0.5f, 0.5f}, {0.0f, 0.0f}, {600.0f, 90.0f}),
                 "Loading...", 56.0f);
        ui.loadingPanel = &loading;
    }
    return ui;
}

// No timer is requested, so ui.timer and ui.stopwatch are null and are not copied.
void buildGamePlayUi(Scene& scene, GamePlay& controller) {
    const LevelUi ui = buildLevelUi(scene, controller, {.progressBar = true, .changeControl = true, .loadingPanel = true});
    controller.PausePanel = ui.PausePanel;
    controller.FailPanel = ui.FailPanel;
    controller.CompletePanel = ui.CompletePanel;
    controller.loadingPanel = ui.loadingPanel;
    controller.healthbar = ui.healthbar;
    controller.parkingimage = ui.parkingimage;
}
