// A banner is shown from a picture of its face painted once: on screen it is the banner as painted
// whole every frame (its blue background, the art's sky and hills), it is painted again at a new
// size after a resize rather than stretched, and nothing around it changes. On both GL flavours.

#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/render/render_fixture.h"
#include "platform/ads_manager.h"
#include "platform/scene.h"
#include "platform/ui.h"

namespace {

using engine::gl::GlFlavor;

constexpr glm::ivec2 kWindow{640, 360};
constexpr glm::ivec2 kSmallerWindow{480, 270};

void buildField(Scene& scene) {
    addCamera(scene, {0.0f, 5.0f, -18.0f}, {0.0f, 1.0f, 10.0f});
    addMeshObject(scene, "Ground", testGround(600.0f, 60, 10.0f, 40.0f), testMaterial(Surface::Terrain, Vec4(1.0f)),
                  {0.0f, 0.0f, 0.0f});
    addMeshObject(scene, "Crate", testBox({3.0f, 3.0f, 3.0f}), testMaterial(Surface::Standard, {0.8f, 0.3f, 0.1f, 1.0f}),
                  {-4.0f, 1.5f, 4.0f});
}

class BannerPicture : public RenderFixture, public ::testing::WithParamInterface<GlFlavor> {
protected:
    void SetUp() override {
        AdsManager::instance().reset();
        openWindow(GetParam(), kWindow);
        if (IsSkipped() || HasFatalFailure()) return;
        loadScene("Field", buildField);
        frames(1);
    }
    void TearDown() override { AdsManager::instance().reset(); }
    void showBanners() {
        AdsManager::instance().showAdMobRectangleBannerBottomLeft();
        AdsManager::instance().showAdMobBannerTopRight();
    }
    // The drawn frame with each banner painted whole, as it was before pictures were kept.
    std::vector<unsigned char> paintedWhole() {
        presenter->ads().keepBannerPictures(false);
        draw();
        presenter->ads().keepBannerPictures(true);
        return pixels;
    }
    ScreenRect rectangleBanner() const {
        for (const engine::AdSlot& slot : presenter->ads().slots())
            if (slot.rectangle) return slot.rect;
        ADD_FAILURE() << "no rectangle banner was laid out";
        return {};
    }
    // The mean colour over a box of the rect's own fractions.
    Pixel within(ScreenRect rect, Vec2 from, Vec2 to) const {
        const Vec2 size = rect.max - rect.min;
        const glm::ivec2 low(rect.min + size * from);
        const glm::ivec2 high(rect.min + size * to);
        return mean(low.x, low.y, std::max(high.x, low.x + 1), std::max(high.y, low.y + 1));
    }
};

TEST_P(BannerPicture, TheKeptPictureShowsTheBannerAsPaintedWhole) {
    showBanners();
    const std::vector<unsigned char> whole = paintedWhole();
    draw();  // paints the pictures
    draw();  // shows them as kept
    keepPicture("banner-picture");
    ASSERT_EQ(presenter->ads().slots().size(), 2u);
    EXPECT_EQ(differingPixels(pixels, whole), 0) << "the banners from their pictures look as when painted each frame";

    const ScreenRect banner = rectangleBanner();
    const Pixel background = within(banner, {0.3f, 0.06f}, {0.9f, 0.12f});
    EXPECT_GT(background.b, background.r + 0.2f) << "the banner's blue background";
    // Its art spans 6% to 94% across and 16% to 66% down.
    const Pixel sky = within(banner, {0.1f, 0.18f}, {0.5f, 0.22f});
    EXPECT_GT(sky.b, sky.r + 0.2f) << "a blue sky at the top of the art";
    const Pixel hills = within(banner, {0.6f, 0.535f}, {0.9f, 0.54f});
    EXPECT_GT(hills.g, hills.b + 0.05f) << "green hills low in the art";
    EXPECT_GT(hills.g, hills.r);
    EXPECT_LT(hills.brightness(), sky.brightness());
}

TEST_P(BannerPicture, AfterAResizeTheBannerIsPaintedAtItsNewSizeAndNothingElseChanges) {
    showBanners();
    draw();
    const ScreenRect before = rectangleBanner();

    SDL_SetWindowSize(window.handle(), kSmallerWindow.x, kSmallerWindow.y);
    Ui::setScreenSize(Vec2(kSmallerWindow));
    ASSERT_EQ(window.drawableSize(), kSmallerWindow) << "this video driver does not resize its windows";
    draw();
    const ScreenRect after = rectangleBanner();
    ASSERT_LT(after.max.x - after.min.x, before.max.x - before.min.x - 20.0f) << "the banner shrinks with the window";
    const std::vector<unsigned char> fromPicture = pixels;
    keepPicture("banner-picture-resized");

    draw();
    EXPECT_EQ(differingPixels(pixels, fromPicture), 0) << "the picture is kept from frame to frame";
    // Mesa's plain software rasteriser (the ARM runs) rounds one antialiased edge of the small
    // banner a pixel apart in a framebuffer and on screen: a few pixels of one column. An old
    // picture stretched to the new rect differs in hundreds.
    constexpr int kEdgeRounding = 8;
    EXPECT_LE(differingPixels(fromPicture, paintedWhole()), kEdgeRounding)
        << "the banner is painted afresh at its new rect, not its old picture stretched, and nothing else changes";

    // Back to a window with no banners: the world under them is drawn again, with no trace left.
    AdsManager::instance().hideAdmobBottomLeftBanner();
    AdsManager::instance().bannerViewTopRight->hide();
    draw();
    EXPECT_TRUE(presenter->ads().slots().empty());
    const Pixel where = within(after, {0.4f, 0.4f}, {0.6f, 0.6f});
    EXPECT_LT(where.b, where.r + 0.2f) << "the world, not a banner's blue, where the banner was";
}

// Pause, then Restart, over the rectangles a level list asked for: six ads at once, each from a
// picture of its own face (never one picture painted over for the next while still queued).
TEST_P(BannerPicture, SixBannersAtOnceEachShowTheirOwnFace) {
    AdsManager& ads = AdsManager::instance();
    ads.showAdMobRectangleBannerBottomLeft();
    ads.showAdMobRectangleBannerBottomRight();
    ads.showAdMobBannerTopLeft();
    ads.showAdMobBannerTopRight();
    ads.showAdMobBannerBottomLeft();
    ads.showAdMobBannerBottomRight();
    const std::vector<unsigned char> whole = paintedWhole();
    ASSERT_GE(presenter->ads().slots().size(), 5u) << "more ads than corners";
    draw();
    draw();
    keepPicture("banner-pictures-six");
    EXPECT_EQ(differingPixels(pixels, whole), 0) << "every banner from its own picture, as painted whole";
    const ScreenRect rectangle = rectangleBanner();
    const Pixel sky = within(rectangle, {0.1f, 0.18f}, {0.5f, 0.22f});
    EXPECT_GT(sky.b, sky.r + 0.2f) << "the rectangle shows its art, not a thin banner's face stretched tall";
}

// A banner off the screen for a frame gives its picture up (a level keeps none of the menus'
// rectangles); shown again, it is painted afresh and looks as it did.
TEST_P(BannerPicture, AHiddenBannerGivesUpItsPictureAndIsPaintedAfreshWhenShownAgain) {
    AdsManager& ads = AdsManager::instance();
    showBanners();
    draw();
    draw();
    ASSERT_EQ(presenter->ads().keptBannerPictures(), 2u);
    const std::vector<unsigned char> before = pixels;

    ads.hideAdmobBottomLeftBanner();
    draw();
    EXPECT_EQ(presenter->ads().keptBannerPictures(), 2u) << "kept while it may be queued for the frame just drawn";
    draw();
    EXPECT_EQ(presenter->ads().keptBannerPictures(), 1u) << "the hidden rectangle's picture is freed";

    ads.showAdMobRectangleBannerBottomLeft();
    draw();
    draw();
    EXPECT_EQ(presenter->ads().keptBannerPictures(), 2u);
    EXPECT_EQ(differingPixels(pixels, before), 0) << "shown again, the rectangle looks as it did";
    EXPECT_EQ(differingPixels(pixels, paintedWhole()), 0);
}

INSTANTIATE_TEST_SUITE_P(Flavours, BannerPicture, ::testing::Values(GlFlavor::Desktop33, GlFlavor::Es30),
                         [](const ::testing::TestParamInfo<GlFlavor>& flavour) {
                             return flavour.param == GlFlavor::Es30 ? std::string("GlEs30") : std::string("Gl33");
                         });

}  // namespace
