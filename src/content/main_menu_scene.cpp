// The main menu: the main panel, the settings panel and the exit confirmation on one canvas.

#include "content/menu_showcase.h"
#include "content/scene_list.h"
#include "content/sound_library.h"
#include "content/ui_builder.h"
#include "front/MainMenu.h"

namespace {

// Zero alpha: the full-screen main panel groups its children without tinting the background behind
// them.
constexpr Vec4 kClear{0.0f, 0.0f, 0.0f, 0.0f};
constexpr Vec4 kCrossedOutRed{0.92f, 0.18f, 0.12f, 1.0f};
constexpr char kMoreGamesAddress[] = "https://play.google.com/store/apps/developer?id=Deep+Rut+Games";

// A settings choice: child 0 is its selection marker (a dot at its left end), then its label.
GameObject& makeChoice(Scene& scene, const std::string& name, GameObject& parent, UiRect rect, const std::string& label,
                       MainMenu& menu, const std::string& operation, bool selected) {
    // The button's own label stays empty because the text is added below as a child, shifted right
    // to clear the marker. Keep the marker ahead of the label, or it is no longer child 0.
    GameObject& choice = makeButton(scene, name, parent, rect, "", menu, operation, "", palette::kButtonDark);
    GameObject& marker = makeImage(scene, name + "Marker", choice, rectAt({0.0f, 0.5f}, {28.0f, 0.0f}, {24.0f, 24.0f}),
                                   "marker", palette::kMarker, selected);
    // The marker lies on top of the button, so a tap on the dot has to pass through to the choice
    // beneath.
    marker.getComponent<UiImage>()->takesTaps = false;
    // For a choice 280 wide the label is 280 - 64 = 216 wide and centred 16 right of the middle,
    // so it runs from 48 to 264; the marker ends at 40.
    makeText(scene, name + "Label", choice, rectAt({0.5f, 0.5f}, {16.0f, 0.0f}, {rect.size.x - 64.0f, rect.size.y}),
             label, 26.0f);
    return choice;
}

// An icon at the left end of a switch button, under the button's tap.
GameObject& makeSwitchIcon(Scene& scene, const std::string& name, GameObject& button, const std::string& sprite,
                           Vec4 color) {
    GameObject& icon = makeImage(scene, name, button, rectAt({0.0f, 0.5f}, {26.0f, 0.0f}, {34.0f, 34.0f}), sprite, color);
    icon.getComponent<UiImage>()->takesTaps = false;
    return icon;
}

// A settings row's name at the panel's left, with its icon before it.
void makeRowLabel(Scene& scene, const std::string& name, GameObject& panel, float y, const std::string& label,
                  const std::string& icon) {
    // At x = -405 the icon covers -422 to -388 and the name, centred on -300, covers -380 to -220,
    // both inside a panel that reaches 450 to each side.
    makeImage(scene, name + "Icon", panel, rectAt({0.5f, 0.5f}, {-405.0f, y}, {34.0f, 34.0f}), icon, palette::kText)
        .getComponent<UiImage>()
        ->takesTaps = false;
    makeText(scene, name, panel, rectAt({0.5f, 0.5f}, {-300.0f, y}, {160.0f, 60.0f}), label);
}

// Fills `menu.musicOffMark` as it goes, so `menu` must exist before this runs and outlive the
// buttons that are given it.
GameObject& buildMainPanel(Scene& scene, GameObject& canvas, MainMenu& menu) {
    GameObject& panel = makePanel(scene, "MainMenuPanel", canvas, fullScreen(), kClear);
    GameObject& plate = makePlate(scene, "TitlePlate", panel, rectAt({0.5f, 1.0f}, {0.0f, -198.0f}, {720.0f, 210.0f}));
    makeText(scene, "Title", plate, rectAt({0.5f, 0.5f}, {0.0f, 28.0f}, {720.0f, 140.0f}), "MUDHAUL", 110.0f);
    makeText(scene, "Tagline", plate, rectAt({0.5f, 0.5f}, {0.0f, -67.0f}, {720.0f, 40.0f}), "Offroad truck driving",
             30.0f);
    // The last string names the operation handed to MainMenu, separate from the label: rewording a
    // label is harmless, changing an operation is not.
    makeButton(scene, "Play", panel, rectAt({0.5f, 0.5f}, {0.0f, -20.0f}, {360.0f, 110.0f}), "Play", menu, "Play");

    // Four buttons 240 wide with centres 260 apart leave gaps of 20, and the row runs from -510 to
    // 510.
    const Vec2 rowButton{240.0f, 80.0f};
    addButtonIcon(scene,
                  makeButton(scene, "Setting", panel, rectAt({0.5f, 0.5f}, {-390.0f, -170.0f}, rowButton), "Settings",
                             menu, "Setting"),
                  "settings_icon");
    makeButton(scene, "RateUs", panel, rectAt({0.5f, 0.5f}, {-130.0f, -170.0f}, rowButton), "Rate us", menu, "RateUs");
    makeButton(scene, "PrivacyPolicy", panel, rectAt({0.5f, 0.5f}, {130.0f, -170.0f}, rowButton), "Privacy", menu,
               "PrivacyPolicy");
    // This button also passes an argument, the address for the "Link" operation to use.
    makeButton(scene, "MoreGames", panel, rectAt({0.5f, 0.5f}, {390.0f, -170.0f}, rowButton), "More games", menu,
               "Link", kMoreGamesAddress);

    // A quick switch: music on or off, here and for the screens that follow.
    const Vec2 switchSize{160.0f, 70.0f};
    // Anchored to the top right corner: a centre 100 in and 55 down leaves a margin of 20 on both
    // sides of a 160 by 70 button.
    GameObject& musicSwitch = makeButton(scene, "MusicSwitch", panel, rectAt({1.0f, 1.0f}, {-100.0f, -55.0f}, switchSize),
                                         "", menu, "Music", "", palette::kButtonDark);
    GameObject& note = makeSwitchIcon(scene, "MusicIcon", musicSwitch, "music_note", palette::kText);
    // The mark is a child of the note, not of the button, so it follows the note wherever that is
    // placed.
    menu.musicOffMark = &makeSwitchIcon(scene, "musicOffMark", note, "crossed_out", kCrossedOutRed);
    // makeSwitchIcon places an icon 26 from its parent's left edge, which suits a button but not a
    // note 34 wide, whose middle is at 17. This new rect centres the cross on the note instead of
    // 9 to its right.
    menu.musicOffMark->getComponent<UiImage>()->rect = rectAt({0.5f, 0.5f}, {0.0f, 0.0f}, {34.0f, 34.0f});
    // Width 160 - 48 = 112, shifted right by 24, so the text starts 48 from the left edge, past
    // the icon's end at 43.
    makeText(scene, "MusicSwitchLabel", musicSwitch, rectAt({0.5f, 0.5f}, {24.0f, 0.0f}, {switchSize.x - 48.0f, switchSize.y}),
             "Music", 30.0f);
    makeButton(scene, "Exitbutton", panel, rectAt({1.0f, 0.0f}, {-120.0f, 55.0f}, {200.0f, 70.0f}), "Exit", menu,
               "Exitbutton", "", palette::kButtonDark);
    addMenuShowcase(scene, panel);
    return panel;
}

// Stores the four choices in `menu` as it builds them. The panel shares the screen's centre with
// the main panel's Play button, so it starts switched off.
GameObject& buildSettingPanel(Scene& scene, GameObject& canvas, MainMenu& menu) {
    GameObject& panel = makePanel(scene, "SettingPanel", canvas, rectAt({0.5f, 0.5f}, {0.0f, 0.0f}, {900.0f, 520.0f}),
                                  palette::kPanel, false);
    makeText(scene, "SettingTitle", panel, rectAt({0.5f, 0.5f}, {0.0f, 200.0f}, {500.0f, 60.0f}), "Settings", 44.0f);

    const Vec2 choiceSize{280.0f, 80.0f};
    makeRowLabel(scene, "MusicLabel", panel, 90.0f, "Music", "music_note");
    // The final flag only sets which marker shows at first. Each pair starts with one true and one
    // false, and no saved setting is read here.
    menu.on =
        &makeChoice(scene, "on", panel, rectAt({0.5f, 0.5f}, {-40.0f, 90.0f}, choiceSize), "On", menu, "MusicOn", true);
    menu.off = &makeChoice(scene, "off", panel, rectAt({0.5f, 0.5f}, {260.0f, 90.0f}, choiceSize), "Off", menu,
                           "MusicOff", false);

    makeRowLabel(scene, "ControlsLabel", panel, -40.0f, "Controls", "controls_icon");
    // Uses the same x positions as the music row, -40 and 260, so the two rows line up in columns
    // with a gap of 20 between choices.
    menu.objSteering = &makeChoice(scene, "objSteering", panel, rectAt({0.5f, 0.5f}, {-40.0f, -40.0f}, choiceSize),
                                   "Steering wheel", menu, "Steering", true);
    menu.objTouch = &makeChoice(scene, "objTouch", panel, rectAt({0.5f, 0.5f}, {260.0f, -40.0f}, choiceSize),
                                "Touch buttons", menu, "Touch", false);

    addButtonIcon(scene,
                  makeButton(scene, "Setting_Back", panel, rectAt({0.5f, 0.5f}, {0.0f, -180.0f}, {220.0f, 70.0f}),
                             "Back", menu, "Setting_Back"),
                  "back_icon");
    return panel;
}

// Also starts switched off. Its two answers sit 130 either side of the middle, which leaves 60
// between them.
GameObject& buildExitPanel(Scene& scene, GameObject& canvas, MainMenu& menu) {
    GameObject& panel = makePanel(scene, "ExitPanel", canvas, rectAt({0.5f, 0.5f}, {0.0f, 0.0f}, {640.0f, 320.0f}),
                                  palette::kPanel, false);
    makeText(scene, "ExitQuestion", panel, rectAt({0.5f, 0.5f}, {0.0f, 70.0f}, {560.0f, 80.0f}),
             "Do you really want to quit?", 36.0f);
    makeButton(scene, "Yes", panel, rectAt({0.5f, 0.5f}, {-130.0f, -70.0f}, {200.0f, 80.0f}), "Yes", menu, "Yes");
    makeButton(scene, "No", panel, rectAt({0.5f, 0.5f}, {130.0f, -70.0f}, {200.0f, 80.0f}), "No", menu, "No");
    return panel;
}

}  // namespace

// The MainMenu component comes first because every builder below writes into it or hands it to
// buttons as their target.
void buildMainMenuScene(Scene& scene) {
    MainMenu& menu = scene.createObject("MainMenu").addComponent<MainMenu>();
    menu.music = &makeMusic(scene, "music", menuMusicClip());

    GameObject& canvas = makeCanvas(scene);
    // Placed on the canvas before the panels, so that they lie over it.
    makeImage(scene, "Background", canvas, fullScreen(), "menu_background", palette::kBackdrop);
    menu.MainMenuPanel = &buildMainPanel(scene, canvas, menu);
    menu.SettingPanel = &buildSettingPanel(scene, canvas, menu);
    menu.ExitPanel = &buildExitPanel(scene, canvas, menu);
}
