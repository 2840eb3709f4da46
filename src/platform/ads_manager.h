#pragma once
// The advertising wrapper. Corner banners, rectangle banners and interstitials; each call is kept
// in order so the runner and tests can see them, and the window draws placeholders.

#include <memory>
#include <string>
#include <vector>

class BannerView {
public:
    explicit BannerView(std::string corner) : corner_(std::move(corner)) {}
    void show();
    void hide();
    bool visible() const { return visible_; }
    const std::string& corner() const { return corner_; }

private:
    friend class AdsManager;
    std::string corner_;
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

    // Every call since the last take, in order ("showAdMobBannerTopLeft", "bannerViewTopLeft.hide").
    std::vector<std::string> takeCalls();
    const std::vector<std::string>& calls() const { return calls_; }
    // Back to the state of a fresh start: no views, no calls.
    void reset();

private:
    friend class BannerView;
    BannerView* ensureView(std::unique_ptr<BannerView>& slot, BannerView*& view, const char* corner);
    void record(std::string call);

    std::unique_ptr<BannerView> topLeft_, topRight_, bottomLeft_, bottomRight_;
    bool rectangleBottomLeft_ = false;
    bool rectangleBottomRight_ = false;
    bool interstitial_ = false;
    std::vector<std::string> calls_;
};
