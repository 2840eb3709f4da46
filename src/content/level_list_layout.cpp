/*
 * Builds the objects of a level list's screen: the panel with its ten level buttons, and the
 * locks, time labels, further panels, music and back buttons that go with it. levelButtonRect
 * places the buttons, the locks and the time labels alike, so moving the grid moves all three.
 * Buttons carry an operation name bound to the list component, while ticks, labels and the clock
 * caption are handed by pointer to components on the panel. The order of creation matters, as a
 * later object is drawn over earlier ones.
 */
#include "content/level_list_layout.h"

#include <array>
#include <cassert>
#include <cstddef>

#include "content/sound_library.h"
#include "content/ui_builder.h"
#include "front/BestTimeLabels.h"
#include "front/CompletedLevelMarks.h"

namespace {

// Each entry is both the button's object name and the operation bound to the list, at index level
// - 1. Level9 has no leading zero, unlike the entries before it, and the list has to use the same
// spelling.
constexpr std::array<const char*, kListLevels> kLevelOperations = {
    "Level01", "Level02", "Level03", "Level04", "Level05", "Level06", "Level07", "Level08", "Level9", "Level10"};

constexpr Vec2 kLevelButtonSize{180.0f, 140.0f};
constexpr float kLevelLabelStrip = 36.0f;
constexpr Vec4 kDoneMark{0.10f, 0.50f, 0.16f, 1.0f};
// Steps between button centres: with 180 by 140 buttons they leave 40 between columns and 50
// between rows, where the best times fit.
constexpr float kColumnStep = 220.0f;
constexpr float kRowStep = 190.0f;

// Levels 1 to 5 in the top row, 6 to 10 below, around the panel's centre.
UiRect levelButtonRect(int level) {
    const int column = (level - 1) % 5;
    const int row = (level - 1) / 5;
    // Level 7 is column 1, row 1, which gives (-220, -95), lowered by 30 below to (-220, -125);
    // level 1 lands at (-440, 65).
    const Vec2 offset{static_cast<float>(column - 2) * kColumnStep, (0.5f - static_cast<float>(row)) * kRowStep};
    return rectAt({0.5f, 0.5f}, offset - Vec2(0.0f, 30.0f), kLevelButtonSize);
}

// The course's picture in the menus' atlas: "course_cargo_1" ... "course_stunt_10".
std::string coursePicture(ListMode mode, int level) {
    // Any mode but Cargo and Parking falls through to stunt.
    const char* name = mode == ListMode::Cargo ? "cargo" : mode == ListMode::Parking ? "parking" : "stunt";
    return "course_" + std::string(name) + "_" + std::to_string(level);
}

// "ClockCaption" under the title: a clock icon and "Against the clock". Inactive until the labels'
// start-up finds the clock switch on.
GameObject& makeClockCaption(Scene& scene, GameObject& levelsPanel) {
    GameObject& caption = makePanel(scene, "ClockCaption", levelsPanel,
                                    rectAt({0.5f, 1.0f}, {0.0f, -148.0f}, {340.0f, 48.0f}), palette::kPanel, false);
    caption.getComponent<UiImage>()->takesTaps = false;
    GameObject& icon = makeImage(scene, "ClockIcon", caption, rectAt({0.0f, 0.5f}, {30.0f, 0.0f}, {36.0f, 36.0f}),
                                 "clock", palette::kText);
    icon.getComponent<UiImage>()->takesTaps = false;
    makeText(scene, "ClockCaptionText", caption, rectAt({0.5f, 0.5f}, {24.0f, 0.0f}, {280.0f, 48.0f}),
             "Against the clock", 28.0f);
    return caption;
}

}  // namespace

GameObject& makeLevelsPanel(Scene& scene, GameObject& canvas, Behaviour& list, const std::string& title,
                            ListMode mode) {
    makeImage(scene, "Background", canvas, fullScreen(), "menu_background", palette::kBackdrop);
    GameObject& panel = makePanel(scene, "levelsPanel", canvas, fullScreen());
    makeText(scene, "LevelsTitle", panel, rectAt({0.5f, 1.0f}, {0.0f, -80.0f}, {800.0f, 80.0f}), title, 52.0f);
    auto& marks = panel.addComponent<CompletedLevelMarks>();
    marks.mode = mode;
    for (int level = 1; level <= kListLevels; ++level) {
        const std::size_t at = static_cast<std::size_t>(level - 1);
        const char* operation = kLevelOperations[at];
        GameObject& button = makePictureButton(scene, operation, panel, levelButtonRect(level), std::to_string(level),
                                               coursePicture(mode, level), kLevelLabelStrip, list, operation);
        // A tick at the picture's top right once the level is won; the list's start-up shows it.
        GameObject& mark = makeImage(scene, "DoneMark" + std::to_string(level), button,
                                     rectAt({1.0f, 1.0f}, {-22.0f, -22.0f}, {36.0f, 36.0f}), "done_mark", kDoneMark,
                                     false);
        // The tick lies on its button, so it must not take the tap meant for the level.
        mark.getComponent<UiImage>()->takesTaps = false;
        marks.marks[at] = &mark;
    }
    return panel;
}

void makeBestTimeLabels(Scene& scene, GameObject& levelsPanel, TimedMode mode) {
    auto& labels = levelsPanel.addComponent<BestTimeLabels>();
    labels.mode = mode;
    labels.ClockCaption = &makeClockCaption(scene, levelsPanel);
    for (int level = 1; level <= kListLevels; ++level) {
        const UiRect button = levelButtonRect(level);
        // The button's half height of 70 plus 18 puts the label's centre 88 below the button's, so
        // a 30 high label starts 3 below the button's edge and ends 17 above the next row. At 210
        // wide it stays inside the 220 column step.
        const UiRect under = rectAt({0.5f, 0.5f}, button.offset - Vec2(0.0f, kLevelButtonSize.y * 0.5f + 18.0f),
                                    {kLevelButtonSize.x + 30.0f, 30.0f});
        // BestTimeLabels gets the text component, not its object, at index level - 1.
        labels.labels[static_cast<std::size_t>(level - 1)] =
            makeText(scene, "BestTime" + std::to_string(level), levelsPanel, under, "", 24.0f).getComponent<UiText>();
    }
}

GameObject& makeLockImage(Scene& scene, std::string name, GameObject& levelsPanel, int level, bool active) {
    // Levels count from 1; an 11 would land in a third row, over no button.
    assert(level >= 1 && level <= kListLevels);
    return makeImage(scene, std::move(name), levelsPanel, levelButtonRect(level), "lock", palette::kLock, active);
}

GameObject& makeControlPanel(Scene& scene, GameObject& canvas, Behaviour& list) {
    GameObject& panel = makePanel(scene, "ControlPanel", canvas, fullScreen(), palette::kPanel, false);
    makeText(scene, "ControlTitle", panel, rectAt({0.5f, 1.0f}, {0.0f, -80.0f}, {800.0f, 80.0f}),
             "Choose your controls", 52.0f);
    struct Choice {
        const char* operation;
        const char* label;
        float x;
    };
    // Buttons 300 wide at steps of 360 leave 60 between them. Each operation is also its button's
    // object name.
    static constexpr Choice choices[] = {
        {"Button", "Buttons", -360.0f}, {"Tilt", "Tilt", 0.0f}, {"Steer", "Steering Wheel", 360.0f}};
    for (const Choice& choice : choices)
        makeButton(scene, choice.operation, panel, rectAt({0.5f, 0.5f}, {choice.x, 0.0f}, {300.0f, 120.0f}),
                   choice.label, list, choice.operation);
    makeReloadButton(scene, panel, list, "Levels");
    return panel;
}

GameObject& makeLoadingPanel(Scene& scene, GameObject& canvas) {
    GameObject& loading = makePanel(scene, "loading", canvas, fullScreen(), palette::kPanel, false);
    makeText(scene, "LoadingText", loading, rectAt({0.5f, 0.5f}, {0.0f, 0.0f}, {600.0f, 100.0f}), "Loading...", 56.0f);
    return loading;
}

GameObject& makeListMusic(Scene& scene) {
    GameObject& music = makeMusic(scene, "music", menuMusicClip());
    music.setActive(false);
    return music;
}

GameObject& makeBackButton(Scene& scene, GameObject& canvas, Behaviour& list) {
    // The operation "Back" leaves the list, while "back" in makeReloadButton reloads it; the two
    // differ only in the case of one letter, so the spelling must be kept.
    GameObject& back = makeButton(scene, "Back", canvas, rectAt({0.0f, 1.0f}, {120.0f, -60.0f}, {180.0f, 80.0f}),
                                  "Back", list, "Back", "", palette::kButtonDark);
    addButtonIcon(scene, back, "back_icon");
    return back;
}

GameObject& makeReloadButton(Scene& scene, GameObject& panel, Behaviour& list, std::string label) {
    return makeButton(scene, "back", panel, rectAt({0.5f, 0.0f}, {0.0f, 90.0f}, {260.0f, 80.0f}), std::move(label),
                      list, "back", "", palette::kButtonDark);
}
