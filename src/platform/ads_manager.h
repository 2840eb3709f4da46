#pragma once
// The advertising wrapper. Corner banners, rectangle banners and interstitials; each call is kept
// in order so the runner and tests can see them, and the window draws placeholders.

#include <array>
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

class BannerView {
public:
    // `hideCall` names the view's hide in the call record ("bannerViewTopLeft.hide").
    BannerView(std::string corner, const char* hideCall) : corner_(std::move(corner)), hideCall_(hideCall) {}
    void show();
    void hide();
    bool visible() const { return visible_; }
    const std::string& corner() const { return corner_; }

private:
    friend class AdsManager;
    std::string corner_;
    const char* hideCall_;
    bool visible_ = false;
};

class AdsManager {
public:
    static AdsManager& instance();

    void showAdMobBannerTopLeft();
    void showAdMobBannerTopRight();
    void showAdMobBannerBottomLeft();
    void showAdMobBannerBottomRight();
    void showAdMobRectangleBannerBottomLeft();
    void showAdMobRectangleBannerBottomRight();
    void hideAdmobBottomLeftBanner();
    void hideAdmobBottomRightBanner();
    void showAdmobInterstitial();

    // The corner banner views; each is null until a banner has been requested at that corner.
    BannerView* bannerViewTopLeft = nullptr;
    BannerView* bannerViewTopRight = nullptr;
    BannerView* bannerViewBottomLeft = nullptr;
    BannerView* bannerViewBottomRight = nullptr;

    bool rectangleBottomLeftVisible() const { return rectangleBottomLeft_; }
    bool rectangleBottomRightVisible() const { return rectangleBottomRight_; }
    // True from showAdmobInterstitial until the player closes it (closeInterstitial).
    bool interstitialShowing() const { return interstitial_; }
    void closeInterstitial();

    // The calls since the last take, in order ("showAdMobBannerTopLeft", "bannerViewTopLeft.hide"):
    // the most recent kRecordedCalls of them, so a run that never takes them stays the same size.
    static constexpr std::size_t kRecordedCalls = 256;
    std::vector<std::string> takeCalls();
    std::vector<std::string> calls() const;
    // How many calls since the last take fell out of the record.
    std::size_t droppedCalls() const { return recorded_ > kRecordedCalls ? recorded_ - kRecordedCalls : 0; }
    // Back to the state of a fresh start: no views, no calls.
    void reset();

private:
    friend class BannerView;
    BannerView* ensureView(std::unique_ptr<BannerView>& slot, BannerView*& view, const char* corner,
                           const char* hideCall);
    void record(const char* call);

    std::unique_ptr<BannerView> topLeft_, topRight_, bottomLeft_, bottomRight_;
    bool rectangleBottomLeft_ = false;
    bool rectangleBottomRight_ = false;
    bool interstitial_ = false;
    std::array<const char*, kRecordedCalls> recent_{};  // a ring: call n is at n % kRecordedCalls
    std::size_t recorded_ = 0;
};
