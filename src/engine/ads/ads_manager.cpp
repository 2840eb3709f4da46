/*
 * Keeps in memory which banners, rectangles and interstitial have been asked for, with a bounded
 * log of the calls by name. Showing a banner logs the call, creates its view on first use and
 * marks it visible, while rectangles and the interstitial are plain flags. A view's own hide logs
 * through the shared instance, so both ways of hiding end up in one log.
 */
#include "platform/ads_manager.h"

#include <algorithm>

// No ad network is reached from the desktop build: the wrapper keeps what would be on screen
// and the order of calls, which the window draws as placeholders and the runner reports.

AdsManager& AdsManager::instance() {
    static AdsManager shared;
    return shared;
}

void BannerView::show() { visible_ = true; }

// Logs to the shared manager under the name the view was created with.
void BannerView::hide() {
    visible_ = false;
    AdsManager::instance().record(hideCall_);
}

// The slot owns the view and `view` is a plain pointer to it. Later shows reuse the same object,
// so a pointer held by a caller survives hiding and showing again.
BannerView* AdsManager::ensureView(std::unique_ptr<BannerView>& slot, BannerView*& view, const char* corner,
                                   const char* hideCall) {
    if (!slot) slot = std::make_unique<BannerView>(corner, hideCall);
    view = slot.get();
    return view;
}

void AdsManager::showAdMobBannerTopLeft() {
    record("showAdMobBannerTopLeft");
    ensureView(topLeft_, bannerViewTopLeft, "TopLeft", "bannerViewTopLeft.hide")->show();
}

void AdsManager::showAdMobBannerTopRight() {
    record("showAdMobBannerTopRight");
    ensureView(topRight_, bannerViewTopRight, "TopRight", "bannerViewTopRight.hide")->show();
}

void AdsManager::showAdMobBannerBottomLeft() {
    record("showAdMobBannerBottomLeft");
    ensureView(bottomLeft_, bannerViewBottomLeft, "BottomLeft", "bannerViewBottomLeft.hide")->show();
}

void AdsManager::showAdMobBannerBottomRight() {
    record("showAdMobBannerBottomRight");
    ensureView(bottomRight_, bannerViewBottomRight, "BottomRight", "bannerViewBottomRight.hide")->show();
}

void AdsManager::showAdMobRectangleBannerBottomLeft() {
    record("showAdMobRectangleBannerBottomLeft");
    rectangleBottomLeft_ = true;
}

void AdsManager::showAdMobRectangleBannerBottomRight() {
    record("showAdMobRectangleBannerBottomRight");
    rectangleBottomRight_ = true;
}

// Clears the flag directly instead of calling hide(), which would log a second call. The view is
// null until its banner is first shown.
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

std::vector<std::string> AdsManager::calls() const {
    std::vector<std::string> kept;
    // Oldest first. With room for 4 and 6 recorded, n runs 2 to 5 and reads places 2, 3, 0, 1; the
    // min keeps the subtraction from wrapping below zero.
    for (std::size_t n = recorded_ - std::min(recorded_, kRecordedCalls); n < recorded_; ++n)
        kept.emplace_back(recent_[n % kRecordedCalls]);
    return kept;
}

std::vector<std::string> AdsManager::takeCalls() {
    std::vector<std::string> taken = calls();
    recorded_ = 0;
    return taken;
}

// Destroys the views, so pointers to them taken earlier must be dropped.
void AdsManager::reset() { *this = AdsManager(); }

// Literals only, so recording allocates nothing in the frame loop.
void AdsManager::record(const char* call) { recent_[recorded_++ % kRecordedCalls] = call; }
