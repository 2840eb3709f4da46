// A menu over its backdrop is shown from a kept picture while its UI draws the same: that frame
// is the menu as painted whole, and any change to what the UI draws (a text, a hidden button, a
// moved mouse's highlight, an ad) paints it afresh. A screen whose world shows is never kept.
// On both GL flavours.

#include <gtest/gtest.h>

#include <cstdlib>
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

class Menu : public Behaviour {
public:
    bool runOperation(std::string_view, std::string_view) override { return true; }
};

void buildMenu(Scene& scene) {
    GameObject& canvas = makeCanvas(scene);
    makeImage(scene, "Background", canvas, fullScreen(), "menu_background", palette::kBackdrop);
    Menu& menu = scene.createObject("Menu").addComponent<Menu>();
    makeButton(scene, "Play", canvas, rectAt({0.5f, 0.5f}, {0.0f, 0.0f}, {400.0f, 120.0f}), "Play", menu, "Play");
    makeText(scene, "Title", canvas, rectAt({0.5f, 1.0f}, {0.0f, -90.0f}, {800.0f, 90.0f}), "Mudhaul", 64.0f);
}

// The same menu with a panel for a backdrop: the world's sky shows through it.
void buildSeeThroughMenu(Scene& scene) {
    GameObject& canvas = makeCanvas(scene);
    makePanel(scene, "Panel", canvas, fullScreen());
    makeText(scene, "Title", canvas, rectAt({0.5f, 1.0f}, {0.0f, -90.0f}, {800.0f, 90.0f}), "Mudhaul", 64.0f);
}


class MenuFrame : public RenderFixture, public ::testing::WithParamInterface<GlFlavor> {
protected:
    void SetUp() override {
        AdsManager::instance().reset();
        openWindow(GetParam(), {320, 180});
    }
    void TearDown() override { AdsManager::instance().reset(); }
};

TEST_P(MenuFrame, AnUnchangedMenuIsShownFromItsPictureAndAChangeRepaintsIt) {
    if (IsSkipped()) return;
    loadScene("Menu", buildMenu);
    const std::vector<unsigned char> whole = paintedWhole();
    draw();
    EXPECT_FALSE(presenter->menuFrameKept()) << "the first frame paints the picture";
    draw();
    EXPECT_TRUE(presenter->menuFrameKept()) << "nothing changed: the kept picture";
    keepPicture("menu-kept");
    EXPECT_EQ(differingPixels(pixels, whole), 0) << "the kept frame is the menu as painted whole";

    scene().find("Title")->getComponent<UiText>()->text = "Mudhaul!";
    draw();
    EXPECT_FALSE(presenter->menuFrameKept()) << "a text changed";
    EXPECT_GT(differingPixels(pixels, whole), 0);
    EXPECT_EQ(differingPixels(pixels, paintedWhole()), 0);

    scene().find("Play")->setActive(false);
    draw();
    EXPECT_FALSE(presenter->menuFrameKept()) << "a button went";
    AdsManager::instance().showAdMobBannerTopLeft();
    draw();
    EXPECT_FALSE(presenter->menuFrameKept()) << "an ad came";
    const std::vector<unsigned char> withAd = pixels;
    draw();
    EXPECT_TRUE(presenter->menuFrameKept());
    EXPECT_EQ(differingPixels(pixels, withAd), 0);
}

// An interstitial's art moves every frame: it is drawn over the menu's kept picture, so the menu
// under it is not painted again each frame, and what shows is the frame painted whole.
TEST_P(MenuFrame, AnInterstitialMovesOverTheKeptPictureOfTheMenu) {
    if (IsSkipped()) return;
    loadScene("Menu", buildMenu);
    AdsManager::instance().showAdmobInterstitial();
    std::vector<unsigned char> withInterstitial;
    for (int frame = 0; frame < 3; ++frame) {
        draw();
        runtime.runFrame(0.25f);
        draw();
        EXPECT_TRUE(presenter->menuFrameKept()) << "frame " << frame;
        if (frame > 0) {
            EXPECT_GT(differingPixels(pixels, withInterstitial), 0) << "the art moves, frame " << frame;
        }
        withInterstitial = pixels;
        EXPECT_EQ(differingPixels(pixels, paintedWhole()), 0) << "frame " << frame;
    }
    AdsManager::instance().closeInterstitial();
    runtime.runFrame(0.25f);
    draw();
    EXPECT_GT(differingPixels(pixels, withInterstitial), 0) << "the interstitial went";
    EXPECT_EQ(differingPixels(pixels, paintedWhole()), 0);
}

TEST_P(MenuFrame, AScreenWhoseWorldShowsIsPaintedEveryFrame) {
    if (IsSkipped()) return;
    loadScene("SeeThrough", buildSeeThroughMenu);
    draw();
    draw();
    EXPECT_FALSE(presenter->menuFrameKept()) << "the sky behind the panel moves";
}

INSTANTIATE_TEST_SUITE_P(Flavours, MenuFrame, ::testing::Values(GlFlavor::Desktop33, GlFlavor::Es30),
                         [](const ::testing::TestParamInfo<GlFlavor>& flavour) {
                             return flavour.param == GlFlavor::Es30 ? std::string("GlEs30") : std::string("Gl33");
                         });

}  // namespace
