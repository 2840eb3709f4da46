#include "platform/ads_manager.h"

// No ad network is reached from the desktop build: the wrapper keeps what would be on screen
// and the order of calls, which the window draws as placeholders and the runner reports.

AdsManager& AdsManager::instance() {
    static AdsManager shared;
    return shared;
}

void BannerView::show() { visible_ = true; }

void BannerView::hide() {
    visible_ = false;
    AdsManager::instance().record("bannerView" + corner_ + ".hide");
}

BannerView* AdsManager::ensureView(std::unique_ptr<BannerView>& slot, BannerView*& view, const char* corner) {
    if (!slot) slot = std::make_unique<BannerView>(corner);
    view = slot.get();
    return view;
}

void AdsManager::showAdMobBannerTopLeft() {
    record("showAdMobBannerTopLeft");
    ensureView(topLeft_, bannerViewTopLeft, "TopLeft")->show();
}

void AdsManager::showAdMobBannerTopRight() {
    record("showAdMobBannerTopRight");
    ensureView(topRight_, bannerViewTopRight, "TopRight")->show();
}

void AdsManager::showAdMobBannerBottomLeft() {
    record("showAdMobBannerBottomLeft");
    ensureView(bottomLeft_, bannerViewBottomLeft, "BottomLeft")->show();
}

void AdsManager::showAdMobBannerBottomRight() {
    record("showAdMobBannerBottomRight");
    ensureView(bottomRight_, bannerViewBottomRight, "BottomRight")->show();
}

void AdsManager::showAdMobRectangleBannerBottomLeft() {
    record("showAdMobRectangleBannerBottomLeft");
    rectangleBottomLeft_ = true;
}

void AdsManager::showAdMobRectangleBannerBottomRight() {
    record("showAdMobRectangleBannerBottomRight");
    rectangleBottomRight_ = true;
}

void AdsManager::hideAdmobBottomLeftBanner() {
    record("hideAdmobBottomLeftBanner");
    if (bottomLeft_) bottomLeft_->visible_ = false;
    rectangleBottomLeft_ = false;
}

void AdsManager::hideAdmobBottomRightBanner() {
    record("hideAdmobBottomRightBanner");
    if (bottomRight_) bottomRight_->visible_ = false;
    rectangleBottomRight_ = false;
}

void AdsManager::showAdmobInterstitial() {
    record("showAdmobInterstitial");
    interstitial_ = true;
}

void AdsManager::closeInterstitial() { interstitial_ = false; }

std::vector<std::string> AdsManager::takeCalls() {
    std::vector<std::string> taken;
    taken.swap(calls_);
    return taken;
}

void AdsManager::reset() { *this = AdsManager(); }

void AdsManager::record(std::string call) { calls_.push_back(std::move(call)); }
