// A level's HUD over its world is kept in tiles: a frame whose HUD drew what it drew before shows
// the kept tiles and paints none, a change (a pedal held, a new speed, a hidden control) paints
// only the tiles it touches, in that frame, and every frame shows what painting the UI whole
// onto the world shows. On both GL flavours.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/ui_builder.h"
#include "engine/render/render_fixture.h"
#include "platform/ads_manager.h"
#include "platform/game_object.h"
#include "platform/scene.h"
#include "platform/ui.h"

namespace {

using engine::gl::GlFlavor;

// Canvas units (1280x720, y up); the window is a quarter of that.
constexpr Vec2 kOnPedal{1180.0f, 150.0f};

void buildLevel(Scene& scene) {
    addCamera(scene, {0.0f, 5.0f, -8.0f}, {0.0f, 0.0f, 8.0f});
    addMeshObject(scene, "Terrain", testGround(200.0f, 20, 0.0f, 100.0f), testMaterial(Surface::Terrain, Vec4(1.0f)),
                  Vec3(0.0f));
    GameObject& canvas = makeCanvas(scene);
    GameObject& speed = makeImage(scene, "SpeedPanel", canvas, rectAt({0.0f, 1.0f}, {116.0f, -132.0f}, {200.0f, 60.0f}),
                                  "hud_panel", palette::kPanel);
    makeText(scene, "speedText", speed, rectAt({0.5f, 0.5f}, {0.0f, 0.0f}, {180.0f, 56.0f}), "0 km/h", 30.0f);
    GameObject& pedal = makeImage(scene, "gasPedal", canvas, rectAt({1.0f, 0.0f}, {-100.0f, 150.0f}, {112.0f, 230.0f}),
                                  "pedal", Vec4(0.36f, 0.80f, 0.30f, 0.95f));
    pedal.addComponent<UiHoldArea>();
    makeImage(scene, "steeringWheel", canvas, rectAt({0.0f, 0.0f}, {141.0f, 190.0f}, {230.0f, 230.0f}),
              "steering_wheel", Vec4(1.0f, 1.0f, 1.0f, 0.72f));
}

class LevelUiTiles : public RenderFixture, public ::testing::WithParamInterface<GlFlavor> {
protected:
    void SetUp() override { AdsManager::instance().reset(); }
    void start(glm::ivec2 size = {kWidth, kHeight}) {
        openWindow(GetParam(), size);
        if (!IsSkipped()) loadScene("Level", buildLevel);
    }
    void TearDown() override { AdsManager::instance().reset(); }

    int painted() const { return presenter->levelUi().tilesPaintedLastFrame(); }
    int shown() const { return presenter->levelUi().tilesShownLastFrame(); }
    // Draws a frame from the tiles and checks it against the UI painted whole onto the world.
    void drawAndCompare(const char* what) {
        const std::vector<unsigned char> whole = paintedWhole();
        draw();
        EXPECT_EQ(differingPixels(pixels, whole), 0) << what;
    }
};

TEST_P(LevelUiTiles, AnUnchangedHudIsShownFromItsTilesAsPaintedWhole) {
    start();
    if (IsSkipped()) return;
    draw();
    const int allTiles = ((kWidth + 63) / 64) * ((kHeight + 63) / 64);
    EXPECT_GT(painted(), 0) << "the first frame paints the tiles";
    draw();
    EXPECT_EQ(painted(), 0) << "nothing changed";
    EXPECT_GT(shown(), 0);
    EXPECT_LT(shown(), allTiles) << "tiles without UI are not blended";
    const std::vector<unsigned char> kept = pixels;
    keepPicture("level-ui-kept");
    EXPECT_EQ(differingPixels(kept, paintedWhole()), 0);
    EXPECT_GT(differingPixels(kept, [&] {
                  presenter->keepMenuFrames(false);
                  scene().find("Canvas")->setActive(false);
                  draw();
                  scene().find("Canvas")->setActive(true);
                  presenter->keepMenuFrames(true);
                  return pixels;
              }()),
              1000)
        << "the HUD shows over the world";
}

TEST_P(LevelUiTiles, AChangePaintsOnlyItsTilesInTheSameFrame) {
    start();
    if (IsSkipped()) return;
    draw();
    draw();
    const int shownBefore = shown();
    const std::vector<unsigned char> before = pixels;

    ASSERT_TRUE(runtime.input().pointerDown(1, kOnPedal));
    draw();
    EXPECT_GT(painted(), 0) << "the pedal shows held in the frame it is pressed";
    EXPECT_LT(painted(), shownBefore);
    EXPECT_GT(differingPixels(pixels, before), 0);
    drawAndCompare("held pedal");
    draw();
    EXPECT_EQ(painted(), 0) << "still held: nothing changed";
    runtime.input().pointerUp(1);
    draw();
    EXPECT_GT(painted(), 0) << "let go";
    EXPECT_EQ(differingPixels(pixels, before), 0) << "the pedal shows as before it was held";

    scene().find("speedText")->getComponent<UiText>()->text = "42 km/h";
    draw();
    EXPECT_GT(painted(), 0) << "a new speed";
    EXPECT_LT(painted(), shownBefore);
    drawAndCompare("new speed");

    scene().find("steeringWheel")->transform().setLocalEulerAngles({0.0f, 0.0f, 30.0f});
    drawAndCompare("turned wheel");

    scene().find("steeringWheel")->setActive(false);
    draw();
    EXPECT_LT(shown(), shownBefore) << "the wheel's tiles are no longer blended";
    drawAndCompare("hidden wheel");
}

// The window's size is no whole number of tiles: the last row and column are cut at its edges.
TEST_P(LevelUiTiles, ABannerOverAnOddSizedWindowShowsAsPaintedWhole) {
    start({kWidth + 37, kHeight + 11});
    if (IsSkipped()) return;
    draw();
    AdsManager::instance().showAdMobBannerTopLeft();
    runtime.runFrame(0.25f);
    drawAndCompare("a banner came");
    draw();
    EXPECT_EQ(painted(), 0);
}

INSTANTIATE_TEST_SUITE_P(Flavours, LevelUiTiles, ::testing::Values(GlFlavor::Desktop33, GlFlavor::Es30),
                         [](const ::testing::TestParamInfo<GlFlavor>& flavour) {
                             return flavour.param == GlFlavor::Es30 ? std::string("GlEs30") : std::string("Gl33");
                         });

}  // namespace
