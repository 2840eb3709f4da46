// Two things drawn over the plain world: ruts in mud (a mesh that changes as they are cut) and a
// camera's inset picture inside a UI rect over a menu's backdrop.

#include <gtest/gtest.h>

#include "effects/rut_strip.h"
#include "engine/render/render_fixture.h"
#include "platform/game_object.h"
#include "platform/scene.h"
#include "platform/ui.h"

namespace {

class RutsAndInsets : public RenderFixture {};

RutStrip& testRuts() {
    static RutStrip ruts(64, 16, 0.5f);
    return ruts;
}

// A straight rut along z at x = 0 over flat mud-brown ground, seen from above and behind.
TEST_F(RutsAndInsets, RutsShowDarkOnTheGroundAndGrowAsTheyAreCut) {
    loadScene("Ruts", [](Scene& s) {
        addCamera(s, {0.0f, 6.0f, -8.0f}, {0.0f, 0.0f, 4.0f});
        addMeshObject(s, "Ground", testGround(200.0f, 20, 0.0f), testMaterial(Surface::Standard, {0.45f, 0.36f, 0.25f, 1.0f}),
                      Vec3(0.0f));
        GameObject& object = s.createObject("Ruts");
        auto& look = object.addComponent<MeshRenderer>();
        look.mesh = testRuts().mesh();
        look.material = testMaterial(Surface::Mud, {0.34f, 0.25f, 0.17f, 0.99f});
        look.castShadows = false;
    });
    frames(1);
    RutStrip* strip = &testRuts();
    const auto add = [&](float z0, float z1) {
        const Vec3 along{0.0f, 0.0f, 1.0f};
        strip->add(strip->edgeAt({0.0f, 0.03f, z0}, along), strip->edgeAt({0.0f, 0.03f, z1}, along));
    };
    add(0.0f, 0.5f);
    draw();
    const Pixel before = around({0.0f, 0.0f, 3.0f});
    for (float z = 0.5f; z < 6.0f; z += 0.5f) add(z, z + 0.5f);
    draw();
    keepPicture("ruts");
    const Pixel rut = around({0.0f, 0.0f, 3.0f}, 2);
    const Pixel beside = around({1.5f, 0.0f, 3.0f}, 2);
    EXPECT_LT(rut.brightness(), beside.brightness() - 0.05f) << "the rut is darker than the ground beside it";
    EXPECT_GT(before.brightness(), rut.brightness() + 0.05f) << "cut after the first draw, and drawn once cut";
    EXPECT_NEAR(around({0.0f, 0.0f, 9.0f}).brightness(), around({1.5f, 0.0f, 9.0f}).brightness(), 0.03f)
        << "no rut where none was cut";
}

// A box seen by an inset camera in a UI rect on the right of a plain backdrop.
TEST_F(RutsAndInsets, AnInsetCameraDrawsOnlyInsideItsRectOverTheBackdrop) {
    loadScene("Inset", [](Scene& s) {
        GameObject& canvas = s.createObject("Canvas");
        canvas.addComponent<UiElement>().rect = {{0.5f, 0.5f}, {0.0f, 0.0f}, kReferenceCanvas};
        GameObject& backdrop = s.createObject("Background", &canvas);
        auto& image = backdrop.addComponent<UiImage>();
        image.sprite = "backdrop";
        image.color = {0.1f, 0.2f, 0.6f, 1.0f};
        image.rect = {{0.5f, 0.5f}, {0.0f, 0.0f}, kReferenceCanvas};
        image.takesTaps = false;
        GameObject& view = s.createObject("Showcase", &canvas);
        auto& area = view.addComponent<UiElement>();
        area.rect = {{1.0f, 0.5f}, {-320.0f, 0.0f}, {640.0f, 720.0f}};  // the right half
        area.takesTaps = false;
        auto& camera = view.addComponent<Camera>();
        camera.insetInUiRect = true;
        view.transform().setLocalPosition({0.0f, 0.0f, -6.0f});
        addMeshObject(s, "Box", testBox({2.0f, 2.0f, 2.0f}), testMaterial(Surface::Standard, {0.9f, 0.5f, 0.1f, 1.0f}),
                      Vec3(0.0f));
    });
    // A menu makes the world's programs a piece a frame before its inset shows.
    for (int i = 0; i < 16; ++i) draw();
    keepPicture("inset");
    const Pixel box = mean(kWidth * 3 / 4 - 4, kHeight / 2 - 4, kWidth * 3 / 4 + 4, kHeight / 2 + 4);
    EXPECT_GT(box.r, box.b + 0.2f) << "the orange box in the middle of the right half";
    const Pixel besideBox = mean(kWidth - 12, 4, kWidth - 4, 12);
    EXPECT_GT(besideBox.b, besideBox.r + 0.2f) << "no sky in the inset: the backdrop shows round the box";
    const Pixel left = mean(kWidth / 4 - 4, kHeight / 2 - 4, kWidth / 4 + 4, kHeight / 2 + 4);
    EXPECT_GT(left.b, left.r + 0.2f) << "nothing drawn outside the rect";
    EXPECT_TRUE(presenter->menuFrameKept()) << "the menu's UI still comes from its kept picture";
}

}  // namespace
