// Build index 0: the studio's splash screen; `Loading` moves on to the intro after 5.5 s.

#include "content/scene_list.h"
#include "content/ui_builder.h"
#include "front/Loading.h"

namespace {
constexpr Vec4 kBackdrop{0.05f, 0.04f, 0.03f, 1.0f};
constexpr Vec4 kLogo{0.86f, 0.52f, 0.12f, 1.0f};
}  // namespace

void buildSplashScene(Scene& scene) {
    // Has no parent, so it stands apart from the canvas that holds the visible parts.
    scene.createObject("Splash").addComponent<Loading>();

    GameObject& canvas = makeCanvas(scene);
    makeImage(scene, "Background", canvas, fullScreen(), "backdrop", kBackdrop);
    // With rectangles centred on their offsets, the logo spans -30 to 190 and the name below it
    // -125 to -55, which leaves 25 units between them.
    makeImage(scene, "StudioLogo", canvas, rectAt({0.5f, 0.5f}, {0.0f, 80.0f}, {220.0f, 220.0f}), "studio_logo", kLogo);
    makeText(scene, "StudioName", canvas, rectAt({0.5f, 0.5f}, {0.0f, -90.0f}, {720.0f, 70.0f}), "Deep Rut Games",
             52.0f);
    makeText(scene, "LoadingText", canvas, rectAt({0.5f, 0.0f}, {0.0f, 70.0f}, {400.0f, 40.0f}), "Loading...", 26.0f);
}
