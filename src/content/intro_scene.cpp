// Build index 1: the title card; `Starscript` moves on to the main menu after 3 s.

#include "content/scene_list.h"
#include "content/ui_builder.h"
#include "front/Starscript.h"

namespace {
constexpr Vec4 kBackdrop{0.16f, 0.11f, 0.07f, 1.0f};
}  // namespace

void buildIntroScene(Scene& scene) {
    // On an object of its own, outside the canvas; its sceneName is the scene to open next.
    scene.createObject("Intro").addComponent<Starscript>().sceneName = "MainMenu";

    GameObject& canvas = makeCanvas(scene);
    // Made first, so that the plates and texts made after it are drawn over it.
    makeImage(scene, "Background", canvas, fullScreen(), "title_background", kBackdrop);
    GameObject& plate = makePlate(scene, "TitlePlate", canvas, rectAt({0.5f, 0.5f}, {0.0f, 12.0f}, {900.0f, 250.0f}));
    // Offsets run from the plate's centre, y up: on the 250 high plate the title spans -37 to 113
    // and the subtitle -107 to -57, 20 apart.
    makeText(scene, "Title", plate, rectAt({0.5f, 0.5f}, {0.0f, 38.0f}, {900.0f, 150.0f}), "MUDHAUL", 120.0f);
    makeText(scene, "Subtitle", plate, rectAt({0.5f, 0.5f}, {0.0f, -82.0f}, {700.0f, 50.0f}), "Offroad truck driving",
             34.0f);
    GameObject& modesPlate = makePlate(scene, "ModesPlate", canvas, rectAt({0.5f, 0.0f}, {0.0f, 80.0f}, {560.0f, 56.0f}));
    makeText(scene, "Modes", modesPlate, rectAt({0.5f, 0.5f}, {0.0f, 0.0f}, {540.0f, 40.0f}), "Cargo - Parking - Stunt",
             26.0f);
}
