// The game's own scenes as a player sees them in the window: the main menu, a cargo level, a
// stunt level and a level's complete panel, drawn offscreen and checked for what must be there.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "content/scene_list.h"
#include "engine/render/render_fixture.h"
#include "front/LevelSelection.h"
#include "front/LevelSelection3.h"
#include "platform/game_object.h"
#include "platform/scene.h"
#include "platform/ui.h"
#include "play/GamePlay.h"
#include "play/GamePlay3.h"

namespace {

// Real game scenes are built, run for a while and drawn offscreen, then judged by the average
// colour of small boxes in the picture. The fixture clears the static outcome flags, which outlive
// a scene, and registers one-object scenes under the names of the menus and lists. A test sets the
// static level number before it loads a level, and must call draw() again after running time
// before it reads pixels. Boxes are placed from the screen rects of named UI objects, so a check
// follows its button when the layout moves.
void markerScene(Scene& scene) { scene.createObject("Marker"); }

// Red must lead green, and blue must stay low. A pixel of 0.9, 0.5, 0.1 passes; yellow at 0.9,
// 0.9, 0.1 fails because red does not exceed green, and white fails on blue.
bool isOrange(const Pixel& p) { return p.r > 0.6f && p.g > 0.3f && p.b < 0.35f && p.r > p.g; }
// Blue may not exceed green, and red may fall at most a tenth below blue, so grass, mud and grey
// rock pass while a sky of 0.4, 0.6, 0.9 fails. The brightness floor keeps an undrawn black area
// from counting as ground.
bool isEarth(const Pixel& p) { return p.g >= p.b && p.r >= p.b * 0.9f && p.brightness() > 0.08f; }

class GameScreens : public RenderFixture {
protected:
    void SetUp() override {
        RenderFixture::SetUp();
        // A skip in the base SetUp returns only from that function, so this one has to stop by
        // itself before it touches scenes.
        if (IsSkipped()) return;
        GamePlay::iscompleted = false;
        GamePlay::isFailed = false;
        GamePlay3::iscompleted = false;
        GamePlay3::isFailed = false;
        for (const char* other : {"MainMenu", "ModeSelection", "LevelSelection", "LevelSelection3"})
            addScene(other, markerScene);
    }

    // The pixels of a UI element's rect, by its object's name.
    ScreenRect rectOf(const std::string& name) {
        const GameObject* object = scene().find(name);
        EXPECT_NE(object, nullptr) << name;
        // A missing object is recorded as a failure, and the default rect lets the calling helper
        // carry on without dereferencing null.
        return object ? Ui::screenRect(*object) : ScreenRect{};
    }
    // A small box at a point of the element's rect, as fractions of its width and height.
    Pixel inside(const std::string& name, float across, float down, int half = 2) {
        const ScreenRect r = rectOf(name);
        const int x = static_cast<int>(r.min.x + (r.max.x - r.min.x) * across);
        const int y = static_cast<int>(r.min.y + (r.max.y - r.min.y) * down);
        // The end coordinates are exclusive, hence the extra 1. For a rect from 100,20 to 140,40,
        // faceOf gets x = 120 and y = 20 + 20 * 0.22 = 24 after truncation, and averages the 3 by
        // 3 pixels around that point.
        return mean(x - half, y - half, x + half + 1, y + half + 1);
    }
    Pixel centreOf(const std::string& name) { return inside(name, 0.5f, 0.5f); }
    // A button's face above its centred label.
    Pixel faceOf(const std::string& name) { return inside(name, 0.5f, 0.22f, 1); }
    // How much the picture varies: 0 for a single flat colour.
    float spread() const {
        // The result is the mean distance of brightness from the picture's average, sampled at
        // every fourth pixel in both directions. A picture half at 0.2 and half at 0.6 averages
        // 0.4 and gives 0.2.
        const Pixel m = mean(0, 0, kWidth, kHeight);
        float sum = 0.0f;
        for (int y = 0; y < kHeight; y += 4)
            for (int x = 0; x < kWidth; x += 4) sum += std::abs(at(x, y).brightness() - m.brightness());
        return sum / static_cast<float>((kWidth / 4) * (kHeight / 4));
    }
};

TEST_F(GameScreens, MainMenuShowsItsPlayButtonOverADrawnBackdrop) {
    // SetUp has already registered MainMenu as a one-object scene, so the real menu is loaded
    // under another name.
    loadScene("MainMenuShown", buildMainMenuScene);
    runFor(0.5);
    draw();
    keepPicture("main-menu");
    EXPECT_GT(spread(), 0.05f) << "not one flat colour";
    EXPECT_TRUE(isOrange(faceOf("Play"))) << "the Play button is drawn where it takes taps";
    const Pixel top = mean(0, 0, kWidth, 6);
    const Pixel bottom = mean(0, kHeight - 6, kWidth, kHeight);
    EXPECT_GT(top.brightness(), bottom.brightness()) << "a sky above the ground of the backdrop";
}

TEST_F(GameScreens, CargoLevelShowsSkyTerrainTheHudAndTheLoads) {
    LevelSelection::LevelNo = 1;
    loadScene("GamePlay", buildGamePlayScene);
    runFor(2.0);
    draw();
    keepPicture("cargo-level");
    const Pixel sky = mean(20, 4, 80, 10);  // above the hills that close the course
    EXPECT_GT(sky.b, sky.r + 0.1f) << "a blue day sky";
    EXPECT_TRUE(isEarth(mean(130, kHeight - 12, 190, kHeight - 4))) << "grass or mud under the truck";
    EXPECT_TRUE(isOrange(faceOf("PauseButton"))) << "the pause button";
    EXPECT_LT(centreOf("healthbarFrame").brightness(), 0.35f) << "the progress bar's frame";
}

TEST_F(GameScreens, StuntLevelShowsItsChosenSkyOverTheCourse) {
    LevelSelection3::LevelssNo = 1;
    loadScene("GamePlay3", buildGamePlay3Scene);
    runFor(2.0);
    draw();
    keepPicture("stunt-level");
    const Pixel top = mean(0, 0, kWidth, 8);
    EXPECT_GT(top.b, top.r) << "each stunt sky is bluish or grey-blue at its top: " << scene().renderSettings().skybox;
    const Pixel ground = mean(130, kHeight - 12, 190, kHeight - 4);
    EXPECT_TRUE(isEarth(ground)) << "the course's ground";
    EXPECT_TRUE(isOrange(faceOf("PauseButton")));
}

TEST_F(GameScreens, ACompletedLevelShowsTheHouseInterstitialThenItsPanel) {
    LevelSelection::LevelNo = 1;
    loadScene("GamePlay", buildGamePlayScene);
    runFor(1.0);
    draw();
    // Taken at the panel's place before the level is completed, as the reference that the ad's
    // pixels are compared with.
    const Pixel level = centreOf("CompletePanel");
    GamePlay::iscompleted = true;
    runFor(2.0);
    ASSERT_TRUE(scene().find("CompletePanel")->activeInHierarchy());
    draw();
    keepPicture("complete-interstitial");
    const Pixel middle = centreOf("CompletePanel");
    // Brightness and blue changes are added, so an ad as bright as the level still counts if its
    // blue differs: 0.3 against 0.5 alone gives 0.2.
    EXPECT_GT(std::abs(middle.brightness() - level.brightness()) + std::abs(middle.b - level.b), 0.05f)
        << "the full-screen ad covers the level";

    runFor(5.5);  // the interstitial closes by itself
    draw();
    keepPicture("complete-panel");
    const Pixel panel = centreOf("CompletePanel");
    EXPECT_LT(panel.brightness(), 0.25f) << "the dark panel covers the level";
    for (const char* button : {"NextButton", "CompleteReplayButton", "CompleteLevelsButton", "CompleteHomeButton"}) {
        const Pixel face = faceOf(button);
        EXPECT_GT(face.brightness(), panel.brightness() + 0.1f) << button << " stands out from the panel";
    }
}

// The panel with its Next button is already active beneath the ad, so the tap is aimed at Next's
// centre. The first tap must be consumed and close the ad; a second at the same point must be let
// through.
TEST_F(GameScreens, ATapClosesTheInterstitialAndPressesNothingUnderIt) {
    LevelSelection::LevelNo = 1;
    loadScene("GamePlay", buildGamePlayScene);
    runFor(1.0);
    GamePlay::iscompleted = true;
    runFor(2.0);
    draw();
    ASSERT_TRUE(presenter->ads().interstitialOpen());
    const ScreenRect next = rectOf("NextButton");
    EXPECT_TRUE(presenter->ads().takePointerDown(next.centre())) << "the ad takes the tap";
    EXPECT_FALSE(presenter->ads().interstitialOpen());
    EXPECT_FALSE(presenter->ads().takePointerDown(next.centre())) << "once closed, taps reach the game again";
    // Gives a wrongly pressed Next time to change the scene before the name is checked.
    runFor(0.5);
    EXPECT_EQ(scene().name(), "GamePlay") << "Next under the ad was not pressed";
    draw();
    EXPECT_GT(faceOf("NextButton").brightness(), centreOf("CompletePanel").brightness() + 0.1f) << "the panel shows";
}

}  // namespace
