// Where the driving controls sit in each level scene as built: under the thumbs, clear of the
// HUD and of each other, leaving the bottom middle to the ads, on a desktop window
// and on wide and square phone and tablet screens.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/mobile_controls_ui.h"
#include "engine/ads/ad_layout.h"
#include "content/scene_list.h"
#include "fixtures/engine_fixture.h"
#include "front/LevelSelection.h"
#include "front/LevelSelection2.h"
#include "front/LevelSelection3.h"
#include "platform/ads_manager.h"
#include "platform/game_object.h"
#include "platform/input.h"
#include "platform/render.h"
#include "platform/time.h"
#include "platform/ui.h"
#include "platform/vehicle.h"

namespace {

struct Placed {
    std::string name;
    ScreenRect rect;  // pixels
};

bool overlaps(const ScreenRect& a, const ScreenRect& b) {
    return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}

bool isUnder(const GameObject& object, const GameObject& root) {
    for (const GameObject* at = &object; at; at = at->parent())
        if (at == &root) return true;
    return false;
}

// What a player must be able to see or touch: buttons, hold areas, texts, the progress bar and
// the goal marker and the speedometer's backing.
bool mattersToThePlayer(const GameObject& object) {
    if (object.getComponent<UiButton>() || object.getComponent<UiHoldArea>() || object.getComponent<UiText>())
        return true;
    const UiImage* image = object.getComponent<UiImage>();
    return image && (image->filled || image->sprite == "parking" || image->sprite == "hud_panel");
}

constexpr const char* kLevelScenes[] = {"GamePlay", "GamePlay1", "GamePlay2", "GamePlay22", "GamePlay3"};
constexpr ControlMode kModes[] = {ControlMode::TouchScreen, ControlMode::Gyro, ControlMode::SteeringWheel};
constexpr Vec2 kScreens[] = {{1280.0f, 720.0f}, {2400.0f, 1080.0f}, {1024.0f, 768.0f}};

class LevelControlsLayout : public EngineFixture {
protected:
    void SetUp() override {
        registerGameScenes();
        LevelSelection::LevelNo = 1;
        LevelSelection2::LevelsNo = 1;
        LevelSelection3::LevelssNo = 1;
    }
    void TearDown() override {
        Ui::setScreenSize(kReferenceCanvas);
        AdsManager::instance().reset();
    }

    // Every level scene in every mode on every screen, after its first frame: `check(screen, scale)`.
    template <class Check>
    void forEachLevelLayout(Check check) {
        for (const Vec2 screen : kScreens) {
            Ui::setScreenSize(screen);
            const float scale = std::min(screen.x / kReferenceCanvas.x, screen.y / kReferenceCanvas.y);
            for (const char* sceneName : kLevelScenes) {
                for (const ControlMode mode : kModes) {
                    SCOPED_TRACE(std::string(sceneName) + " " + controlModeName(mode) + " on " +
                                 std::to_string(static_cast<int>(screen.x)) + "x" +
                                 std::to_string(static_cast<int>(screen.y)));
                    runtime.loadSceneNow(sceneName);
                    SetControlMode(mode);
                    frames(1);
                    check(screen, scale);
                }
            }
        }
    }

    // The shown controls, and the other shown elements that matter, outside the controls.
    void collect(std::vector<Placed>& controls, std::vector<Placed>& hud) {
        const GameObject& root = *scene().find("MobileControls");
        scene().forEachObject([&](GameObject& object) {
            if (!object.activeInHierarchy() || !mattersToThePlayer(object)) return;
            const Placed placed{object.name(), Ui::screenRect(object)};
            if (!isUnder(object, root)) {
                hud.push_back(placed);
            } else if (object.getComponent<UiButton>() || object.getComponent<UiHoldArea>() ||
                       object.name() == "sensitivityText") {
                controls.push_back(placed);  // labels inside their control are part of it
            }
        });
    }
};


TEST_F(LevelControlsLayout, ControlsKeepToTheSideColumnsClearOfTheHudAndOfEachOther) {
    forEachLevelLayout([&](Vec2 screen, float scale) {
        const float column = controls_layout::kColumnWidth * scale;
        std::vector<Placed> controls, hud;
        collect(controls, hud);
        ASSERT_GE(controls.size(), 3u) << "the pedals and the mode's own controls";
        for (std::size_t i = 0; i < controls.size(); ++i) {
            const Placed& control = controls[i];
            const ScreenRect& r = control.rect;
            EXPECT_TRUE(r.max.x <= column || r.min.x >= screen.x - column) << control.name << " leaves its column";
            EXPECT_TRUE(r.min.x >= 0.0f && r.min.y >= 0.0f && r.max.x <= screen.x && r.max.y <= screen.y)
                << control.name << " is off the screen";
            for (const Placed& other : hud) EXPECT_FALSE(overlaps(r, other.rect)) << control.name << " covers " << other.name;
            for (std::size_t j = i + 1; j < controls.size(); ++j)
                EXPECT_FALSE(overlaps(r, controls[j].rect)) << control.name << " covers " << controls[j].name;
        }
    });
}

// The speedometer sits on the HUD's top row, clear of the pause and control buttons, the cargo bar,
// the goal marker and the countdown, and its texts read at 14 px or more on a small 800x480 phone.
TEST_F(LevelControlsLayout, TheSpeedometerIsClearOfTheOtherHudAndReadsOnASmallPhone) {
    forEachLevelLayout([&](Vec2 screen, float) {
        const GameObject* panel = scene().find("SpeedPanel");
        ASSERT_NE(panel, nullptr);
        ASSERT_TRUE(panel->activeInHierarchy());
        const ScreenRect speedometer = Ui::screenRect(*panel);
        EXPECT_TRUE(speedometer.min.x >= 0.0f && speedometer.min.y >= 0.0f && speedometer.max.x <= screen.x &&
                    speedometer.max.y <= screen.y);
        std::vector<Placed> controls, hud;
        collect(controls, hud);
        int others = 0;
        for (const Placed& other : hud) {
            if (isUnder(*scene().find(other.name), *panel)) continue;
            ++others;
            EXPECT_FALSE(overlaps(speedometer, other.rect)) << "covers " << other.name;
        }
        EXPECT_GE(others, 1) << "at least the pause button";
    });
    Ui::setScreenSize({800.0f, 480.0f});
    const float smallScale = std::min(800.0f / kReferenceCanvas.x, 480.0f / kReferenceCanvas.y);
    for (const char* sceneName : kLevelScenes) {
        runtime.loadSceneNow(sceneName);
        frames(1);
        for (const char* text : {"speedText", "gearText"})
            EXPECT_GE(scene().find(text)->getComponent<UiText>()->fontSize * smallScale, 14.0f) << sceneName << " " << text;
    }
}

// Paused (and on the outcome panels, which slow the game as much) the rectangles the level list
// asked for come back at full size.
TEST_F(LevelControlsLayout, PausedBothRectangleBannersFitAtFullSizeBesideTheControls) {
    AdsManager& ads = AdsManager::instance();
    ads.showAdMobRectangleBannerBottomLeft();
    ads.showAdMobRectangleBannerBottomRight();
    std::vector<engine::AdSlot> slots;
    forEachLevelLayout([&](Vec2, float scale) {
        Time::setTimeScale(0.01f);
        int leftOff = 0;
        engine::layoutAds(ads, scene(), slots, &leftOff);
        EXPECT_EQ(leftOff, 0);
        ASSERT_EQ(slots.size(), 2u);
        for (const engine::AdSlot& slot : slots) {
            EXPECT_TRUE(slot.rectangle);
            EXPECT_NEAR(slot.rect.max.x - slot.rect.min.x, engine::kRectangleSize.x * scale, 0.5f)
                << slot.corner << " was shrunk to fit";
        }
    });
}

// Driving, the same two rectangles give way to one strip along an edge, clear of every control
// and HUD element.
TEST_F(LevelControlsLayout, WhileDrivingTheRectanglesGiveWayToOneStripClearOfTheControls) {
    AdsManager& ads = AdsManager::instance();
    ads.showAdMobRectangleBannerBottomLeft();
    ads.showAdMobRectangleBannerBottomRight();
    std::vector<engine::AdSlot> slots;
    forEachLevelLayout([&](Vec2 screen, float scale) {
        int leftOff = 0;
        engine::layoutAds(ads, scene(), slots, &leftOff);
        ASSERT_EQ(slots.size(), 1u);
        EXPECT_EQ(leftOff, 1);
        const engine::AdSlot& strip = slots.front();
        EXPECT_FALSE(strip.rectangle);
        EXPECT_LE(strip.rect.max.y - strip.rect.min.y, engine::kStripSize.y * scale + 0.5f);
        EXPECT_TRUE(strip.rect.min.y < screen.y * 0.15f || strip.rect.max.y > screen.y * 0.85f) << "at an edge";
        std::vector<Placed> controls, hud;
        collect(controls, hud);
        for (const std::vector<Placed>* group : {&controls, &hud})
            for (const Placed& placed : *group) EXPECT_FALSE(overlaps(strip.rect, placed.rect)) << placed.name;
    });
}

// The free camera (F) is for looking round the level: the rectangles stay the one driving strip
// while it flies, not the pause's full-size pair over the view, and come back once paused.
TEST_F(LevelControlsLayout, WhileTheFreeCameraFliesTheRectanglesStayOneStrip) {
    AdsManager& ads = AdsManager::instance();
    ads.showAdMobRectangleBannerBottomLeft();
    ads.showAdMobRectangleBannerBottomRight();
    Ui::setScreenSize(kReferenceCanvas);
    runtime.loadSceneNow("GamePlay");
    frames(1);
    const auto pressF = [&] {
        runtime.input().setKey(Key::F, true);
        frames(1);
        runtime.input().setKey(Key::F, false);
        frames(1);
    };
    pressF();
    ASSERT_EQ(scene().find("_camera")->getComponent<Camera>()->follows, nullptr) << "flying free";
    std::vector<engine::AdSlot> slots;
    engine::layoutAds(ads, scene(), slots);
    ASSERT_EQ(slots.size(), 1u);
    EXPECT_FALSE(slots.front().rectangle);

    Time::setTimeScale(0.01f);  // paused while flying: the pause panel's pair
    engine::layoutAds(ads, scene(), slots);
    EXPECT_EQ(slots.size(), 2u);
    Time::setTimeScale(1.0f);

    pressF();
    ASSERT_NE(scene().find("_camera")->getComponent<Camera>()->follows, nullptr) << "following again";
    engine::layoutAds(ads, scene(), slots);
    ASSERT_EQ(slots.size(), 1u);
    EXPECT_FALSE(slots.front().rectangle);
}

}  // namespace
