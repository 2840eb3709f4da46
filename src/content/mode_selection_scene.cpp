// The mode selection: three mode cards, back to the menu, and a link to the studio's other games.

#include "content/scene_list.h"
#include "content/sound_library.h"
#include "content/ui_builder.h"
#include "front/ModeSelection.h"

namespace {
constexpr char kMoreTrucksAddress[] = "https://play.google.com/store/apps/developer?id=Deep+Rut+Games";
}  // namespace

// The component comes before the widgets because each button below is handed a reference to it,
// together with the string it sends.
void buildModeSelectionScene(Scene& scene) {
    ModeSelection& modes = scene.createObject("ModeSelection").addComponent<ModeSelection>();
    modes.music = &makeMusic(scene, "music", menuMusicClip());

    GameObject& canvas = makeCanvas(scene);
    // Made first so that the plate, cards and buttons added afterwards draw over it.
    makeImage(scene, "Background", canvas, fullScreen(), "menu_background", palette::kBackdrop);
    GameObject& plate = makePlate(scene, "TitlePlate", canvas, rectAt({0.5f, 1.0f}, {0.0f, -130.0f}, {560.0f, 96.0f}));
    makeText(scene, "Title", plate, rectAt({0.5f, 0.5f}, {0.0f, 0.0f}, {540.0f, 90.0f}), "Choose a mode", 56.0f);

    // The cards share one size and stand 360 apart, so 320 of width leaves a gap of 40 between
    // neighbours. Widening a card means moving the outer two as well.
    const Vec2 card{320.0f, 240.0f};
    // Each card shows its mode's first course, as the game draws it.
    constexpr float kLabelStrip = 48.0f;
    makePictureButton(scene, "cargo", canvas, rectAt({0.5f, 0.5f}, {-360.0f, 20.0f}, card), "Cargo", "mode_cargo",
                      kLabelStrip, modes, "cargo");
    makePictureButton(scene, "parking", canvas, rectAt({0.5f, 0.5f}, {0.0f, 20.0f}, card), "Parking", "mode_parking",
                      kLabelStrip, modes, "parking");
    makePictureButton(scene, "stunt", canvas, rectAt({0.5f, 0.5f}, {360.0f, 20.0f}, card), "Stunt", "mode_stunt",
                      kLabelStrip, modes, "stunt");

    // Sends the cargo and parking lists to their timed levels.
    GameObject& clock = makeButton(scene, "Clock", canvas, rectAt({0.5f, 0.5f}, {0.0f, -190.0f}, {420.0f, 76.0f}),
                                   "Against the clock: Off", modes, "Clock", "", palette::kButtonDark);
    // The label is looked up inside the finished button, so the component can change the words
    // when the setting changes.
    modes.clockLabel = clock.getComponentInChildren<UiText>();

    // The inner call builds the button first, and its result is what the icon is added to.
    addButtonIcon(scene,
                  makeButton(scene, "back", canvas, rectAt({0.0f, 0.0f}, {120.0f, 60.0f}, {200.0f, 70.0f}), "Back",
                             modes, "back", "", palette::kButtonDark),
                  "back_icon");
    // Anchored to the right edge, hence the negative x to bring it inwards. It is the one button
    // here that passes a non-empty argument after its action.
    makeButton(scene, "Ad", canvas, rectAt({1.0f, 0.0f}, {-160.0f, 60.0f}, {260.0f, 70.0f}), "More trucks", modes, "Ad",
               kMoreTrucksAddress);
}
