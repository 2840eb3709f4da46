// Before a level, the menus draw each of the world's programs once where nobody sees it: the menu
// looks exactly as it would without, the warm-up comes to an end, and a level drawn after it (at
// night under headlights, with water, glow and glass, at full and at half scale) is the same
// picture as one drawn by a renderer that never warmed up.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "content/ui_builder.h"
#include "engine/render/render_fixture.h"
#include "platform/ads_manager.h"
#include "platform/game_object.h"
#include "platform/render_settings.h"
#include "platform/scene.h"
#include "platform/ui.h"

namespace {

// The warm-up takes a frame a step: about forty.
constexpr int kMostWarmUpFrames = 120;

void buildMenu(Scene& scene) {
    GameObject& canvas = makeCanvas(scene);
    makeImage(scene, "Background", canvas, fullScreen(), "menu_background", palette::kBackdrop);
    makeText(scene, "Title", canvas, rectAt({0.5f, 1.0f}, {0.0f, -90.0f}, {800.0f, 90.0f}), "Mudhaul", 64.0f);
}

// A night with two headlights on the ground ahead, a pond, a glowing bay and a pane of glass.
void buildNightYard(Scene& scene) {
    addCamera(scene, {0.0f, 5.0f, -8.0f}, {0.0f, 0.0f, 8.0f});
    addMeshObject(scene, "Terrain", testGround(200.0f, 50, 0.0f, 100.0f), testMaterial(Surface::Terrain, Vec4(1.0f)),
                  {0.0f, 0.0f, 0.0f});
    addMeshObject(scene, "Pond", testBox({4.0f, 0.2f, 4.0f}), testMaterial(Surface::Water, {0.2f, 0.28f, 0.24f, 0.8f}),
                  {-3.0f, 0.1f, 6.0f});
    addMeshObject(scene, "Bay", testBox({3.0f, 0.1f, 3.0f}), testMaterial(Surface::Glow, {0.3f, 1.0f, 0.35f, 0.8f}),
                  {3.0f, 0.05f, 6.0f});
    addMeshObject(scene, "Pane", testBox({2.0f, 2.0f, 0.1f}), testMaterial(Surface::Glass, {0.6f, 0.7f, 0.8f, 0.4f}),
                  {0.0f, 1.0f, 10.0f});
    addMeshObject(scene, "Crate", testBox({1.5f, 1.5f, 1.5f}), testMaterial(Surface::Metal, {0.5f, 0.3f, 0.2f, 1.0f}),
                  {1.5f, 0.75f, 3.0f});
    for (const float side : {-0.8f, 0.8f}) {
        GameObject& lamp = scene.createObject(side < 0.0f ? "LampLeft" : "LampRight");
        lamp.transform().setPosition({side, 1.4f, 0.0f});
        lamp.transform().setEulerAngles({9.0f, 0.0f, 0.0f});
        lamp.addComponent<SpotLight>();
    }
    RenderSettings& settings = scene.renderSettings();
    settings.skybox = "Night";
    settings.setExposure(0.45f);
    settings.lightColor = {0.12f, 0.12f, 0.16f};
    settings.ambientColor = {0.08f, 0.08f, 0.12f};
}

class WarmUp : public RenderFixture {
protected:
    void SetUp() override {
        AdsManager::instance().reset();
        RenderFixture::SetUp();
    }
    void TearDown() override { AdsManager::instance().reset(); }

    void freshPresenter() {
        presenter = std::make_unique<engine::FramePresenter>();
        ASSERT_TRUE(presenter->init(window, errors)) << errors.str();
    }
    // The night yard at full scale, then at half.
    std::vector<std::vector<unsigned char>> nightYard(int framesToSettle) {
        loadScene("NightYard", buildNightYard);
        frames(1);
        std::vector<std::vector<unsigned char>> pictures;
        for (const float scale : {1.0f, 0.5f}) {
            presenter->setRenderScale(scale);
            for (int frame = 0; frame < framesToSettle; ++frame) draw();
            pictures.push_back(pixels);
        }
        return pictures;
    }
};

TEST_F(WarmUp, TheMenuLooksTheSameThroughoutAndALevelAfterItDrawsAsWithout) {
    if (IsSkipped()) return;
    loadScene("Menu", buildMenu);
    frames(1);
    draw();
    const std::vector<unsigned char> menu = pixels;
    int frame = 0;
    for (; frame < kMostWarmUpFrames && !presenter->worldWarmedUp(); ++frame) {
        draw();
        ASSERT_EQ(differingPixels(menu, pixels), 0) << "menu frame " << frame << " shows the warm-up";
    }
    ASSERT_TRUE(presenter->worldWarmedUp()) << "the warm-up did not end in " << kMostWarmUpFrames << " frames";
    EXPECT_GT(frame, 2 * engine::gl::SceneRenderer::kSurfaceKinds) << "it takes a frame a step, not all at once";

    const std::vector<std::vector<unsigned char>> warmed = nightYard(1);
    keepPicture("warmed-night-yard");
    freshPresenter();
    // Unwarmed, the headlights' programs are built one a frame from when they first shine.
    const std::vector<std::vector<unsigned char>> cold = nightYard(engine::gl::SceneRenderer::kSurfaceKinds + 1);
    EXPECT_EQ(differingPixels(warmed[0], cold[0]), 0) << "at full scale";
    EXPECT_EQ(differingPixels(warmed[1], cold[1]), 0) << "at half scale";
}

}  // namespace
