// Ads give way to the road while a level is driven: of the banners the game asks for, one small
// strip shows along an edge, clear of the truck, its load, the controls and the HUD; the pause
// panel, the outcome panels and the loading panel show them all again.

#include <gtest/gtest.h>

#include "content/scene_list.h"
#include "engine/ads/ad_layout.h"
#include "engine/render/render_fixture.h"
#include "front/LevelSelection.h"
#include "platform/ads_manager.h"
#include "platform/game_object.h"
#include "platform/scene.h"
#include "platform/ui.h"
#include "platform/vehicle.h"
#include "play/GamePlay.h"

namespace {

// A real cargo level is started with two rectangle banners already requested, and the ad slots
// laid out for it are compared with the screen areas of the truck and the controls. The ads
// manager, the outcome flags, the level number and the held driver input are shared static state,
// so the fixture sets them up before each test and resets the ads and the input afterwards. Every
// test runs time and then draws before it reads the slots, and the banners must be requested
// before the level is loaded.
void markerScene(Scene& scene) { scene.createObject("Marker"); }

// The comparisons are strict, so rects that only share an edge do not overlap: a strip ending at y
// = 50 is clear of a button starting at y = 50.
bool overlaps(const ScreenRect& a, const ScreenRect& b) {
    return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}

class LevelAds : public RenderFixture {
protected:
    void SetUp() override {
        RenderFixture::SetUp();
        if (IsSkipped()) return;
        AdsManager::instance().reset();
        GamePlay::iscompleted = false;
        GamePlay::isFailed = false;
        for (const char* other : {"MainMenu", "ModeSelection", "LevelSelection"}) addScene(other, markerScene);
        LevelSelection::LevelNo = 1;
        // As the cargo list leaves them when it loads a level.
        AdsManager::instance().showAdMobRectangleBannerBottomLeft();
        AdsManager::instance().showAdMobRectangleBannerBottomRight();
        loadScene("GamePlay", buildGamePlayScene);
    }
    void TearDown() override {
        // Held input stays in force until it is released, so without this the next test's truck
        // would start out driving. GoogleTest also runs TearDown after a skipped SetUp.
        Driver::release();
        AdsManager::instance().reset();
        RenderFixture::TearDown();
    }
    const std::vector<engine::AdSlot>& slots() const { return presenter->ads().slots(); }
    // Counts full rectangles only; a banner shown as a strip is still a slot but adds nothing
    // here.
    int rectanglesShown() const {
        int count = 0;
        for (const engine::AdSlot& slot : slots()) count += slot.rectangle ? 1 : 0;
        return count;
    }
    GameObject& truck() {
        GameObject* found = scene().findWithTag("Player");
        EXPECT_NE(found, nullptr);
        return *found;
    }
    // The truck's and its load's pixels: their bodies around the truck's origin.
    ScreenRect truckOnPicture() {
        // The corner offsets are added along the world's axes and do not turn with the truck. The
        // box of 2.6 by 3 by 7 units therefore fits a truck heading along z, as it does at the
        // start of level 1.
        const Vec3 at = truck().transform().position();
        // The box starts inside out, so the first projected corner replaces both ends and later
        // ones can only widen it.
        ScreenRect box{Vec2(1e9f), Vec2(-1e9f)};
        for (const Vec3 corner : {Vec3(-1.3f, 0.0f, -3.5f), Vec3(1.3f, 0.0f, -3.5f), Vec3(-1.3f, 3.0f, -3.5f),
                                  Vec3(1.3f, 3.0f, -3.5f), Vec3(-1.3f, 0.0f, 3.5f), Vec3(1.3f, 3.0f, 3.5f)}) {
            const Vec2 pixel(project(at + corner));
            box.min = glm::min(box.min, pixel);
            box.max = glm::max(box.max, pixel);
        }
        return box;
    }
};

TEST_F(LevelAds, WhileDrivingOneSmallStripShowsAtAnEdgeClearOfTheTruckAndTheControls) {
    Driver::hold({0.6f, 0.0f, 0.0f});
    runFor(2.5);
    draw();
    keepPicture("level-driving-ads");
    // Without this the checks below could pass on a parked truck and say nothing about driving.
    ASSERT_GT(VehicleSpeed::speed, 5.0f) << "the truck is being driven";
    ASSERT_EQ(slots().size(), 1u) << "both rectangles asked for, one strip shown";
    const engine::AdSlot& strip = slots().front();
    EXPECT_FALSE(strip.rectangle);
    const Vec2 screen = Ui::screenSize();
    const float height = strip.rect.max.y - strip.rect.min.y;
    EXPECT_LE(height, screen.y * 0.1f) << "a thin strip";
    // The strip may stand off the edge by up to its own height. On a screen 300 high with a strip
    // of 30, its bottom must reach 270 or its top must be at 30 or less.
    EXPECT_TRUE(strip.rect.max.y >= screen.y - height || strip.rect.min.y <= height) << "along the top or bottom edge";
    EXPECT_FALSE(overlaps(strip.rect, truckOnPicture())) << "clear of the truck and its load";
    std::vector<ScreenRect> needed;
    engine::protectedRects(scene(), needed);
    for (const ScreenRect& control : needed) EXPECT_FALSE(overlaps(strip.rect, control));
    // What the camera sees of the truck is the truck, not an ad's blue.
    const ScreenRect body = truckOnPicture();
    const Pixel middle = mean(static_cast<int>(body.centre().x) - 2, static_cast<int>(body.centre().y) - 2,
                              static_cast<int>(body.centre().x) + 3, static_cast<int>(body.centre().y) + 3);
    // Blue has to beat red by more than 0.15 and also exceed green to count as an ad: 0.2, 0.3,
    // 0.6 would fail the test, while a grey body passes.
    EXPECT_FALSE(middle.b > middle.r + 0.15f && middle.b > middle.g) << "a banner's blue over the truck";
}

// The three panels are visited in one run of the level, each reached from the state the previous
// step left, so the order of the steps matters.
TEST_F(LevelAds, PauseOutcomeAndLoadingPanelsShowTheRectanglesAgain) {
    runFor(1.0);
    scene().find("PauseButton")->getComponent<UiButton>()->press();
    runFor(0.1);
    draw();
    EXPECT_EQ(rectanglesShown(), 2) << "paused: the rectangles the list asked for";

    scene().find("PauseRestartButton")->getComponent<UiButton>()->press();
    runFor(0.1);
    ASSERT_TRUE(scene().find("loadingPanel")->activeInHierarchy());
    draw();
    keepPicture("level-restart-loading");
    EXPECT_EQ(rectanglesShown(), 2) << "the loading panel: the rectangles";
    // The two rectangles plus at least three further banners.
    EXPECT_GE(slots().size(), 5u) << "and the corner banners pause and restart asked for";

    AdsManager::instance().closeInterstitial();
    // The loading panel brings the rectangles back by itself, so it must be hidden before the fail
    // panel can be tested on its own.
    scene().find("loadingPanel")->setActive(false);
    GamePlay::isFailed = true;
    runFor(1.0);
    ASSERT_TRUE(scene().find("FailPanel")->activeInHierarchy());
    draw();
    EXPECT_EQ(rectanglesShown(), 2) << "the fail panel";
}

}  // namespace
