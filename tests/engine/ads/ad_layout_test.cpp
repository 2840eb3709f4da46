// The house ads never cover what the player needs: at phone and desktop screen shapes, the
// rectangle banners of a cargo level and the corner banners find places clear of the on-screen
// controls, the HUD and each other, or are left off.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ads/ad_layout.h"
#include "fixtures/engine_fixture.h"
#include "platform/ads_manager.h"
#include "platform/game_object.h"
#include "platform/ui.h"

namespace {

// Builds overlays out of plain UI elements, asks the ads manager for four banners and checks where
// layoutAds puts them. The same scene goes to layoutAds and to protectedRects, so the slots are
// judged against the rectangles the engine itself reports as needed. The manager is one shared
// instance: it is reset around each test, and the banners must be asked for before the layout
// runs. Every test repeats for each screen shape.
GameObject& element(Scene& scene, const std::string& name, UiRect rect) {
    GameObject& object = scene.createObject(name);
    object.addComponent<UiImage>().rect = rect;
    return object;
}

// A level's overlay as the cargo levels lay it out: steering wheel bottom left, pedals bottom
// right, pause and control buttons top right, the progress bar top centre.
void levelOverlay(Scene& scene) {
    // The first pair is the anchor as a fraction of the screen, (0, 0) being bottom left and (1,
    // 1) top right. The second is the offset from it, so elements on the right or at the top have
    // negative offsets that lead inwards.
    element(scene, "Wheel", {{0.0f, 0.0f}, {190.0f, 190.0f}, {300.0f, 300.0f}}).addComponent<UiHoldArea>();
    element(scene, "Gas", {{1.0f, 0.0f}, {-110.0f, 150.0f}, {150.0f, 230.0f}}).addComponent<UiHoldArea>();
    element(scene, "Brake", {{1.0f, 0.0f}, {-280.0f, 130.0f}, {150.0f, 180.0f}}).addComponent<UiHoldArea>();
    element(scene, "PauseButton", {{1.0f, 1.0f}, {-70.0f, -56.0f}, {110.0f, 76.0f}}).addComponent<UiButton>();
    element(scene, "ChangeControlButton", {{1.0f, 1.0f}, {-220.0f, -56.0f}, {170.0f, 76.0f}}).addComponent<UiButton>();
    GameObject& bar = element(scene, "healthbar", {{0.5f, 1.0f}, {0.0f, -40.0f}, {440.0f, 36.0f}});
    // The bar has no button or hold area, yet it must be among the six protected rectangles that
    // the first test counts.
    bar.getComponent<UiImage>()->filled = true;
}

// A touch area over the whole screen, whatever its shape: nowhere for an ad.
void crowdedOverlay(Scene& scene) {
    element(scene, "TouchPad", {{0.5f, 0.5f}, {0.0f, 0.0f}, {4000.0f, 4000.0f}}).addComponent<UiHoldArea>();
}

// The comparisons are strict, so rectangles that only share an edge do not overlap: one ending at
// x = 100 and one starting there may stand side by side.
bool overlaps(const ScreenRect& a, const ScreenRect& b) {
    return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}

struct ScreenShape {
    const char* name;
    Vec2 pixels;
};

class AdLayout : public EngineFixture, public ::testing::WithParamInterface<ScreenShape> {
protected:
    void SetUp() override {
        // Requests left in the shared manager by an earlier test would add to the four counted
        // here.
        AdsManager::instance().reset();
        Ui::setScreenSize(GetParam().pixels);
    }
    void TearDown() override { AdsManager::instance().reset(); }

    static void askForEveryBanner() {
        AdsManager& ads = AdsManager::instance();
        ads.showAdMobRectangleBannerBottomLeft();
        ads.showAdMobRectangleBannerBottomRight();
        ads.showAdMobBannerTopLeft();
        ads.showAdMobBannerTopRight();
    }
};

TEST_P(AdLayout, BannersStayClearOfControlsHudAndEachOther) {
    loadScene("Level", levelOverlay);
    askForEveryBanner();
    std::vector<engine::AdSlot> slots;
    // Starts at -1 so that a layout that never writes the count fails: four slots and -1 make 3,
    // not 4.
    int leftOff = -1;
    engine::layoutAds(AdsManager::instance(), scene(), slots, &leftOff);
    EXPECT_EQ(static_cast<int>(slots.size()) + leftOff, 4) << "every banner asked for is placed or counted";
    EXPECT_GE(slots.size(), 2u) << "a level's overlay leaves room for some";

    std::vector<ScreenRect> needed;
    engine::protectedRects(scene(), needed);
    // Wheel, two pedals, two buttons and the bar. It stops the test here because an empty list
    // would let the overlap checks below pass without comparing anything.
    ASSERT_EQ(needed.size(), 6u);
    const Vec2 screen = Ui::screenSize();
    for (std::size_t i = 0; i < slots.size(); ++i) {
        const ScreenRect& ad = slots[i].rect;
        EXPECT_GE(ad.min.x, 0.0f);
        EXPECT_GE(ad.min.y, 0.0f);
        EXPECT_LE(ad.max.x, screen.x);
        EXPECT_LE(ad.max.y, screen.y);
        for (const ScreenRect& control : needed)
            EXPECT_FALSE(overlaps(ad, control)) << slots[i].corner << (slots[i].rectangle ? " rectangle" : " banner");
        // Starting at i + 1 compares each pair of ads once and no ad with itself.
        for (std::size_t j = i + 1; j < slots.size(); ++j) EXPECT_FALSE(overlaps(ad, slots[j].rect));
        const bool left = slots[i].corner.ends_with("Left");
        // Holds both ways: on a 1280 pixel wide screen a "Left" ad must have its centre below 640,
        // and any other ad at 640 or beyond.
        EXPECT_EQ(left, ad.centre().x < screen.x * 0.5f) << "each ad stays on its own side";
    }
}

TEST_P(AdLayout, WithNoFreePlaceTheBannersAreLeftOff) {
    loadScene("Crowded", crowdedOverlay);
    askForEveryBanner();
    std::vector<engine::AdSlot> slots;
    int leftOff = 0;
    engine::layoutAds(AdsManager::instance(), scene(), slots, &leftOff);
    EXPECT_TRUE(slots.empty());
    EXPECT_EQ(leftOff, 4);
}

TEST_P(AdLayout, HiddenBannersTakeNoPlace) {
    loadScene("Level", levelOverlay);
    askForEveryBanner();
    // One banner is hidden through its own view and the other through the manager, so both ways of
    // hiding must reach the layout.
    AdsManager::instance().bannerViewTopLeft->hide();
    AdsManager::instance().hideAdmobBottomLeftBanner();
    std::vector<engine::AdSlot> slots;
    // The count of ads left off is optional and is not asked for here.
    engine::layoutAds(AdsManager::instance(), scene(), slots);
    for (const engine::AdSlot& slot : slots) {
        EXPECT_NE(slot.corner, "TopLeft");
        EXPECT_FALSE(slot.rectangle && slot.corner == "BottomLeft") << "the bottom-left rectangle was hidden";
    }
}

// The shapes run from 4:3 through 16:9 to 20:9. The last argument turns each shape's name into the
// test's suffix, so names must be unique and hold only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Screens, AdLayout,
                         ::testing::Values(ScreenShape{"Desktop720p", {1280.0f, 720.0f}},
                                           ScreenShape{"WidePhone", {2400.0f, 1080.0f}},
                                           ScreenShape{"Tablet", {1024.0f, 768.0f}}),
                         [](const ::testing::TestParamInfo<ScreenShape>& shape) { return std::string(shape.param.name); });

}  // namespace
