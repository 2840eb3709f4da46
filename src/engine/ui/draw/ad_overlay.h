#pragma once
// The house ads the window shows in place of an ad network: the banners the wrapper asks for,
// laid out by layoutAds, and a full-screen interstitial that closes with a tap or after 5 s.
// Nothing is fetched; taps on an ad are taken by it and reach nothing else. A banner's face is
// kept as a picture (BannerPictures) and shown as one quad a frame.

#include <vector>

#include "engine/ads/ad_layout.h"
#include "engine/ui/draw/banner_pictures.h"
#include "platform/math.h"

struct ImDrawList;
class Scene;

namespace engine::ui {

class UiFonts;

class AdOverlay {
public:
    static constexpr double kInterstitialSeconds = 5.0;  // real time until it closes by itself

    explicit AdOverlay(const UiFonts& fonts) : fonts_(&fonts) {}
    // Once a frame, before input: lays out the banners, closes a timed-out interstitial.
    void update(const Scene& scene, double realSeconds);
    // A pointer went down at `screenPoint`: true when an ad took it (an open interstitial closes).
    bool takePointerDown(Vec2 screenPoint);
    bool interstitialOpen() const;
    // The banners into `banners`, an open interstitial into `interstitial` (a menu keeps the
    // first in its picture; the interstitial's art moves every frame). Needs the GL context
    // current (banner pictures are painted into textures).
    void draw(ImDrawList& banners, ImDrawList& interstitial, double realSeconds);
    const std::vector<AdSlot>& slots() const { return slots_; }
    // Off: every banner is painted whole each frame, as the pictures are made (for comparing).
    void keepBannerPictures(bool on);
    // How many banner pictures are held (each is a texture of its banner's size).
    std::size_t keptBannerPictures() const { return pictures_.kept(); }

private:
    void drawBanner(ImDrawList& list, const AdSlot& slot);
    void paintFace(ImDrawList& list, const AdSlot& slot, ScreenRect filled) const;
    void drawInterstitial(ImDrawList& list, double realSeconds) const;

    const UiFonts* fonts_;
    std::vector<AdSlot> slots_;
    BannerPictures pictures_;
    bool keepPictures_ = true;
    double interstitialSince_ = -1.0;  // real time it opened, -1 when closed
};

}  // namespace engine::ui
