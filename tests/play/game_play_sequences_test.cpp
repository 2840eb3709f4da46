// GamePlay's timed sequences and pause: waits in scaled game time, panels, time scales, ads, and
// the start-up's music and banner hiding.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "platform/ads_manager.h"
#include "platform/audio.h"
#include "platform/time.h"
#include "platform/vehicle.h"
#include "play/GamePlay.h"
#include "play/cargo_level_fixture.h"

namespace {

using Calls = std::vector<std::string>;
using GamePlaySequences = CargoLevelTest;

// Pause and both endings are expected to make these calls in this order. Tests compare the whole
// list, so an extra, missing or reordered call fails as well.
const Calls kEndOfLevelAds{"showAdMobBannerTopLeft", "showAdMobBannerTopRight", "showAdmobInterstitial"};

struct OutcomeCase {
    const char* name;
    bool failure;
    const char* panel;
    const char* otherPanel;
    // At 60 frames per second the failure's 30 frames are half a second and the completion's 60
    // frames are one second.
    int waitFrames;  // the sequence's wait at 60 frames per second
    float timeScaleAfter;
};

// The two endings differ only in flag, panel, wait and final time scale, so one body covers both
// and each row also checks that the other ending's panel stays hidden.
class GamePlayOutcomeSequence : public CargoLevelTest, public ::testing::WithParamInterface<OutcomeCase> {};

TEST_P(GamePlayOutcomeSequence, ShowsItsPanelAfterItsWaitThenSlowsTimeAndShowsAds) {
    const OutcomeCase c = GetParam();
    startLevel(3);
    // Drops the ad calls recorded while the level started, so the later checks see only what the
    // ending asks for.
    takeAds();
    (c.failure ? GamePlay::isFailed : GamePlay::iscompleted) = true;
    frames(1);  // acted on here

    // Stops one frame short of the wait. For a failure that is 29 frames with the panel still
    // hidden, and the thirtieth, run below, has to show it. A wait one frame too short fails here,
    // one frame too long fails after the next frame.
    frames(c.waitFrames - 1);
    EXPECT_FALSE(active(c.panel)) << "shown before its wait was over";
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
    EXPECT_TRUE(takeAds().empty());

    frames(1);
    EXPECT_TRUE(active(c.panel));
    // The slowdown may only come with the panel. Slowing time earlier would stretch the sequence's
    // own wait, which runs in scaled game time.
    EXPECT_FLOAT_EQ(Time::timeScale(), c.timeScaleAfter);
    EXPECT_EQ(takeAds(), kEndOfLevelAds);
    EXPECT_FALSE(active(c.otherPanel));
}

INSTANTIATE_TEST_SUITE_P(Outcomes, GamePlayOutcomeSequence,
                         ::testing::Values(OutcomeCase{"Failed", true, "FailPanel", "CompletePanel", 30, 0.001f},
                                           OutcomeCase{"Completed", false, "CompletePanel", "FailPanel", 60, 0.01f}),
                         [](const auto& tested) { return std::string(tested.param.name); });

// Pausing an ending level used to stretch the wait a hundredfold, fire another interstitial and
// leave the follow camera off for good under the end panel.
TEST_F(GamePlaySequences, PauseOnceAnOutcomeHasBegunDoesNothing) {
    // Both outcomes run in one test, and startLevel loads the level again for the second so that
    // it begins without the first one's panel and time scale.
    for (const bool failure : {false, true}) {
        SCOPED_TRACE(failure ? "failing" : "completing");
        startLevel(3);
        (failure ? GamePlay::isFailed : GamePlay::iscompleted) = true;
        // The sequence must already be running when Pause is called, since it is the begun outcome
        // that blocks the pause.
        frames(1);
        takeAds();

        controller().Pause();
        EXPECT_FALSE(active("PausePanel"));
        EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
        EXPECT_TRUE(active("_camera"));
        EXPECT_TRUE(takeAds().empty()) << "no interstitial for a pause that does not happen";

        // 1.1 real seconds cover both waits, the failure's 0.5 and the completion's 1.0. Had Pause
        // set the time scale to 0.01, only 0.011 seconds of game time would pass here and the
        // panel would stay hidden.
        runFor(1.1);
        EXPECT_TRUE(active(failure ? "FailPanel" : "CompletePanel")) << "the wait is not stretched";
        controller().Pause();
        EXPECT_FALSE(active("PausePanel")) << "nor on the end panel";
        // Looks at the component's own switch, because the camera object can be active while the
        // VehicleCamera on it is off.
        EXPECT_TRUE(object("_camera").getComponent<VehicleCamera>()->enabled());
    }
}

TEST_F(GamePlaySequences, PauseAndResumeSwitchTimeCameraPanelAndBanners) {
    startLevel(3);
    takeAds();
    // Fetched once before the pause. Pausing only switches the object and its component off, so
    // the same pointer serves for the checks on both sides.
    auto* camera = object("_camera").getComponent<VehicleCamera>();

    controller().Pause();
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.01f);
    EXPECT_TRUE(active("PausePanel"));
    EXPECT_FALSE(active("_camera"));
    // Pause switches off the component as well as its object, so Resume has two switches to turn
    // back on.
    EXPECT_FALSE(camera->enabled());
    EXPECT_EQ(takeAds(), kEndOfLevelAds);

    controller().Resume();
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
    EXPECT_FALSE(active("PausePanel"));
    EXPECT_TRUE(active("_camera"));
    // True only when the object is active and the component enabled, so a Resume that restores
    // just one of them fails.
    EXPECT_TRUE(camera->isActiveAndEnabled());
    // The pause above created both top banners, so both are hidden again. The interstitial it
    // showed gets no call of its own on resume.
    EXPECT_EQ(takeAds(), (Calls{"bannerViewTopLeft.hide", "bannerViewTopRight.hide"}));
}

TEST_F(GamePlaySequences, ResumeWithoutTopBannersHidesNothing) {
    startLevel(3);
    // Slows time by hand instead of calling Pause, because Pause would show the two top banners
    // and Resume would then have something to hide.
    Time::setTimeScale(0.01f);
    takeAds();
    controller().Resume();
    EXPECT_TRUE(takeAds().empty());
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
}

struct BannerCase {
    const char* name;
    Calls shownBefore;  // banners requested before the level loads, creating their views
    Calls hiddenAtStart;
};

class GamePlayStartBanners : public CargoLevelTest, public ::testing::WithParamInterface<BannerCase> {};

// The expected order is bottom left, bottom right, top left, top right, whatever order the banners
// were requested in. The "All" row requests them in a different order to prove it.
TEST_P(GamePlayStartBanners, HidesTheCornerBannersItHoldsInOrder) {
    const BannerCase& c = GetParam();
    AdsManager& ads = AdsManager::instance();
    // A name that matches none of the four is skipped without an error, so a misspelt row would
    // simply request fewer banners.
    for (const std::string& call : c.shownBefore) {
        if (call == "TopLeft") ads.showAdMobBannerTopLeft();
        if (call == "TopRight") ads.showAdMobBannerTopRight();
        if (call == "BottomLeft") ads.showAdMobBannerBottomLeft();
        if (call == "BottomRight") ads.showAdMobBannerBottomRight();
    }
    // Discards the show calls made just above, leaving only the hide calls of the start-up to
    // compare.
    takeAds();
    startLevel(3);
    EXPECT_EQ(takeAds(), c.hiddenAtStart);
}

INSTANTIATE_TEST_SUITE_P(Views, GamePlayStartBanners,
                         ::testing::Values(BannerCase{"None", {}, {}},
                                           BannerCase{"All",
                                                      {"TopRight", "TopLeft", "BottomRight", "BottomLeft"},
                                                      {"bannerViewBottomLeft.hide", "bannerViewBottomRight.hide",
                                                       "bannerViewTopLeft.hide", "bannerViewTopRight.hide"}},
                                           BannerCase{"TopRightAndBottomLeft",
                                                      {"TopRight", "BottomLeft"},
                                                      {"bannerViewBottomLeft.hide", "bannerViewTopRight.hide"}}),
                         [](const auto& tested) { return std::string(tested.param.name); });

TEST_F(GamePlaySequences, PlaysARandomClipAndEveryClipCanBeDrawn) {
    const auto& clips = fixtureClips();
    std::set<const AudioClip*> drawn;
    // Each load draws once, so the test relies on chance. With four clips and an even draw, a
    // given clip is missed in all forty loads with probability 0.75^40, about one in a hundred
    // thousand.
    for (int load = 0; load < 40; ++load) {
        startLevel(3);
        const auto* source = object("Music").getComponent<AudioSource>();
        // Ends the test on a null clip, which would otherwise be stored in the set as if it were a
        // draw.
        ASSERT_NE(source->clip, nullptr);
        EXPECT_TRUE(source->isPlaying());
        drawn.insert(source->clip);
    }
    // Compares clip addresses as sets, so a clip that was never drawn and a pointer from outside
    // the list both fail, while repeated draws do not matter.
    EXPECT_EQ(drawn, std::set<const AudioClip*>(clips.begin(), clips.end()))
        << "the draw must cover every clip, the last one included, and nothing else";
}

TEST_F(GamePlaySequences, EmptyMusicListPlaysNothingAndTheStartUpGoesOn) {
    // Has to come before startLevel, which loads the scene with the clips the options hold at that
    // moment.
    options.clips.clear();
    // Creates the one banner view whose hide call later shows that the start-up got past the
    // missing music.
    AdsManager::instance().showAdMobBannerTopLeft();
    takeAds();
    startLevel(2);
    const auto* source = object("Music").getComponent<AudioSource>();
    EXPECT_EQ(source->clip, nullptr);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_TRUE(active("Lvl2"));
    EXPECT_EQ(takeAds(), Calls{"bannerViewTopLeft.hide"}) << "the steps after the music still run";
    EXPECT_EQ(runtime.log().errorCount("GamePlay has no level music in GameplayClip; the level plays without music"), 1u);
    EXPECT_TRUE(runtime.log().lines().empty()) << "the fault is the engine's line, not one of the game's log words";
}

}  // namespace
