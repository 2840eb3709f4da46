// The ad wrapper's record of calls: in order, and bounded however long nobody takes it.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ads_manager.h"

namespace {

// Checks the call record of the shared AdsManager by making calls and reading them back. calls()
// looks at the record and leaves it in place, while takeCalls() hands it over and empties it. The
// manager outlives each test, so it is reset before and after.
class AdsManagerRecordTest : public ::testing::Test {
protected:
    void SetUp() override { ads().reset(); }
    void TearDown() override { ads().reset(); }
    static AdsManager& ads() { return AdsManager::instance(); }
};

TEST_F(AdsManagerRecordTest, KeepsCallsInOrderUntilTaken) {
    ads().showAdMobBannerTopLeft();
    // A call made through a banner's view goes into the same record, with the view's name in
    // front.
    ads().bannerViewTopLeft->hide();
    ads().showAdmobInterstitial();
    const std::vector<std::string> expected = {"showAdMobBannerTopLeft", "bannerViewTopLeft.hide",
                                               "showAdmobInterstitial"};
    EXPECT_EQ(ads().calls(), expected);
    EXPECT_EQ(ads().takeCalls(), expected);
    EXPECT_TRUE(ads().calls().empty());
    EXPECT_EQ(ads().droppedCalls(), 0u);

    ads().hideAdmobBottomLeftBanner();
    EXPECT_EQ(ads().takeCalls(), std::vector<std::string>{"hideAdmobBottomLeftBanner"});
}

TEST_F(AdsManagerRecordTest, ARecordNobodyTakesHoldsOnlyTheMostRecentCalls) {
    constexpr std::size_t kCalls = 100'000;
    for (std::size_t i = 0; i < kCalls; ++i) {
        if (i % 2 == 0) {
            ads().showAdMobBannerBottomRight();
        } else {
            ads().bannerViewBottomRight->hide();
        }
    }
    // The loop ends on an odd i, so a hide is the last call before this one, with a show before
    // that. The three checks from the back of the record rely on this order.
    ads().showAdmobInterstitial();
    const std::vector<std::string> kept = ads().calls();
    ASSERT_EQ(kept.size(), AdsManager::kRecordedCalls);
    // The loop makes 100,000 calls and the interstitial one more; whatever exceeds the limit is
    // counted as dropped.
    EXPECT_EQ(ads().droppedCalls(), kCalls + 1 - AdsManager::kRecordedCalls);
    EXPECT_EQ(kept.back(), "showAdmobInterstitial");
    EXPECT_EQ(kept[kept.size() - 2], "bannerViewBottomRight.hide");
    EXPECT_EQ(kept[kept.size() - 3], "showAdMobBannerBottomRight");

    // Taking the record must also set the dropped count back to zero, as the last check expects.
    ads().takeCalls();
    ads().showAdMobBannerTopRight();
    EXPECT_EQ(ads().calls(), std::vector<std::string>{"showAdMobBannerTopRight"}) << "a take starts a new record";
    EXPECT_EQ(ads().droppedCalls(), 0u);
}

}  // namespace
