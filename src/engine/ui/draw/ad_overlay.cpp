/*
 * Runs the ad layer of the UI. update() polls the ads manager, times an open interstitial and lays
 * the banner slots out again; takePointerDown() and draw() then work from those slots, so update()
 * has to come first in the frame. Banner faces go through BannerPictures, with direct painting
 * into the frame's list as the fallback. The interstitial is painted anew each time, since its art
 * follows the clock, and its countdown reads the same start time that update() uses to close it.
 */
#include "engine/ui/draw/ad_overlay.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include <imgui.h>

#include "engine/ui/draw/im_color.h"
#include "engine/ui/draw/sprite_painter.h"
#include "engine/ui/draw/ui_fonts.h"
#include "platform/ads_manager.h"
#include "platform/ui.h"

namespace engine::ui {
namespace {

// Canvas units; 14 pixels on an 800x480 screen is 22.4 of them.
constexpr float kAdTextSize = 24.0f;
constexpr float kBadgeTextSize = 23.0f;
constexpr Vec2 kBadgeSize{44.0f, 28.0f};

// Measures the text and, if it is wider than `maxWidth`, shrinks it in proportion before centring
// it on both axes: 200 wide at 24 pixels with 150 allowed becomes 18 pixels. The font is picked
// for the size first asked for and kept when the text shrinks.
void centredText(ImDrawList& list, const UiFonts& fonts, const char* text, Vec2 centre, float pixels, Vec4 color,
                 float maxWidth) {
    ImFont* font = fonts.forSize(pixels);
    ImVec2 size = font->CalcTextSizeA(pixels, FLT_MAX, 0.0f, text);
    if (size.x > maxWidth && size.x > 0.0f) {
        pixels *= maxWidth / size.x;
        size = font->CalcTextSizeA(pixels, FLT_MAX, 0.0f, text);
    }
    list.AddText(font, pixels, ImVec2(centre.x - size.x * 0.5f, centre.y - size.y * 0.5f), rgba(color), text);
}

}  // namespace

void AdOverlay::update(const Scene& scene, double realSeconds) {
    AdsManager& ads = AdsManager::instance();
    // The start is stamped by the first update that sees the interstitial showing, so one first
    // seen at 12.0 s closes at the first update from 17.0 s on.
    if (ads.interstitialShowing() && interstitialSince_ < 0.0) interstitialSince_ = realSeconds;
    // Covers an interstitial closed elsewhere: without the reset the next one would inherit the
    // old start and close early.
    if (!ads.interstitialShowing()) interstitialSince_ = -1.0;
    if (interstitialSince_ >= 0.0 && realSeconds - interstitialSince_ >= kInterstitialSeconds) {
        ads.closeInterstitial();
        interstitialSince_ = -1.0;
    }
    layoutAds(ads, scene, slots_);
}

bool AdOverlay::interstitialOpen() const { return AdsManager::instance().interstitialShowing(); }

bool AdOverlay::takePointerDown(Vec2 screenPoint) {
    // An open interstitial takes the tap wherever it lands, before the banners are tested, so a
    // tap over a banner closes the interstitial too.
    if (interstitialOpen()) {
        AdsManager::instance().closeInterstitial();
        interstitialSince_ = -1.0;
        return true;
    }
    return std::any_of(slots_.begin(), slots_.end(), [&](const AdSlot& slot) { return slot.rect.contains(screenPoint); });
}

void AdOverlay::keepBannerPictures(bool on) {
    keepPictures_ = on;
    if (!on) pictures_.release();
}

void AdOverlay::draw(ImDrawList& banners, ImDrawList& interstitial, double realSeconds) {
    // Must precede the banners: it moves the frame count on, which decides the pictures that may
    // be painted over or freed.
    pictures_.newFrame();
    for (const AdSlot& slot : slots_) drawBanner(banners, slot);
    if (interstitialOpen()) drawInterstitial(interstitial, realSeconds);
}

void AdOverlay::drawBanner(ImDrawList& list, const AdSlot& slot) {
    const ImVec2 framebufferScale = ImGui::GetIO().DisplayFramebufferScale;
    const BannerFace face{slot.rectangle, slot.rect.min, slot.rect.max, Ui::pixelsPerCanvasUnit(),
                          Vec2(framebufferScale.x, framebufferScale.y)};
    // The rect snapped to whole framebuffer pixels: at 2 pixels a point an edge at 10.3 becomes
    // 20.6, rounds to 21 and lands at 10.5. Picture and direct painting both use it, so they cover
    // the same pixels.
    const ScreenRect filled = wholePixels(face);
    // The lambda runs only when no kept picture matches `face`. 0 means pictures are off or none
    // could be had, and the face is then painted into the list itself.
    const unsigned picture =
        keepPictures_ ? pictures_.picture(face, [&](ImDrawList& canvas) { paintFace(canvas, slot, filled); }) : 0u;
    if (picture)
        showPicture(list, picture, filled);
    else
        paintFace(list, slot, filled);
    // The frame straddles the banner's edge, so it goes over the picture rather than in it.
    list.AddRect(ImVec2(slot.rect.min.x, slot.rect.min.y), ImVec2(slot.rect.max.x, slot.rect.max.y),
                 rgba({1.0f, 1.0f, 1.0f, 0.6f}), 0.0f, 0, 2.0f * face.scale);
}

// Opaque to its edges (the renderer skips the world under a banner): the background fills every
// whole pixel of `filled`.
void AdOverlay::paintFace(ImDrawList& list, const AdSlot& slot, ScreenRect filled) const {
    // A kept face is repainted only when its BannerFace changes, so anything new drawn here that
    // can vary while the banner stays put has to join that key, or the old picture goes on
    // showing.
    const float scale = Ui::pixelsPerCanvasUnit();
    const Vec2 min = slot.rect.min;
    const Vec2 max = slot.rect.max;
    const float h = max.y - min.y;
    const float w = max.x - min.x;
    list.AddRectFilledMultiColor(ImVec2(filled.min.x, filled.min.y), ImVec2(filled.max.x, filled.max.y),
                                 rgba({0.16f, 0.30f, 0.52f, 1.0f}), rgba({0.10f, 0.22f, 0.42f, 1.0f}), rgba({0.06f, 0.14f, 0.30f, 1.0f}),
                                 rgba({0.10f, 0.20f, 0.38f, 1.0f}));
    // The "Ad" badge every ad carries; its letters, like every text, at least 14 pixels on an
    // 800x480 phone.
    const Vec2 badgeMin = min + Vec2(4.0f * scale);
    const Vec2 badgeMax = badgeMin + kBadgeSize * scale;
    list.AddRectFilled(ImVec2(badgeMin.x, badgeMin.y), ImVec2(badgeMax.x, badgeMax.y), rgba({0.98f, 0.78f, 0.15f, 1.0f}),
                       3.0f * scale);
    centredText(list, *fonts_, "Ad", (badgeMin + badgeMax) * 0.5f, kBadgeTextSize * scale, {0.1f, 0.1f, 0.1f, 1.0f},
                kBadgeSize.x * scale);
    if (slot.rectangle) {
        // Still art (a fixed moment of the animation), so the face can be kept as a picture.
        SpriteDraw truck{"title_background", min + Vec2(w * 0.06f, h * 0.16f), max - Vec2(w * 0.06f, h * 0.34f),
                         Vec4(1.0f), scale, 1.2f, 0.0f, false, Ui::screenSize()};
        drawSprite(list, truck);
        centredText(list, *fonts_, "More games from Deep Rut Games", Vec2(min.x + w * 0.5f, max.y - h * 0.2f),
                    kAdTextSize * scale, {1.0f, 1.0f, 1.0f, 1.0f}, w * 0.92f);
    } else {
        // The caption is centred in the space right of the badge, with 6 units clear on both
        // sides. At scale 1 a banner from 0 to 320 has its badge end at 48, so the text starts
        // from 54, centres on 187 and may be 260 wide.
        const float textLeft = badgeMax.x + 6.0f * scale;
        centredText(list, *fonts_, "More offroad games", Vec2((textLeft + max.x) * 0.5f, min.y + h * 0.5f),
                    kAdTextSize * scale, {1.0f, 1.0f, 1.0f, 1.0f}, max.x - textLeft - 6.0f * scale);
    }
}

void AdOverlay::drawInterstitial(ImDrawList& list, double realSeconds) const {
    const Vec2 screen = Ui::screenSize();
    const float scale = Ui::pixelsPerCanvasUnit();
    list.AddRectFilled(ImVec2(0.0f, 0.0f), ImVec2(screen.x, screen.y), rgba({0.02f, 0.03f, 0.05f, 0.94f}));
    const Vec2 centre = screen * 0.5f;
    const Vec2 half = Vec2(520.0f, 270.0f) * scale;
    // The art stops 110 units above the panel's bottom edge, leaving a strip for the two lines
    // centred 70 and 25 units above it.
    SpriteDraw art{"title_background", centre - half, centre + half - Vec2(0.0f, 110.0f * scale), Vec4(1.0f), scale,
                   static_cast<float>(realSeconds), 0.0f, false, screen};
    drawSprite(list, art);
    list.AddRect(ImVec2(centre.x - half.x, centre.y - half.y), ImVec2(centre.x + half.x, centre.y + half.y),
                 rgba({1.0f, 1.0f, 1.0f, 0.7f}), 12.0f * scale, 0, 3.0f * scale);
    centredText(list, *fonts_, "Deep Rut Games: more mud, more trucks", Vec2(centre.x, centre.y + half.y - 70.0f * scale),
                40.0f * scale, {1.0f, 1.0f, 1.0f, 1.0f}, half.x * 1.9f);
    // An interstitial opened since the last update has no start time yet and shows the full 5 s.
    // Rounding up below keeps the count from reaching 0 early: 1.8 s in, 3.2 s are left and it
    // reads 4.
    const double left = interstitialSince_ < 0.0 ? kInterstitialSeconds
                                                 : std::max(0.0, kInterstitialSeconds - (realSeconds - interstitialSince_));
    char closing[64];
    std::snprintf(closing, sizeof closing, "Tap to close  (closes in %d s)", static_cast<int>(std::ceil(left)));
    centredText(list, *fonts_, closing, Vec2(centre.x, centre.y + half.y - 25.0f * scale), 24.0f * scale,
                {0.85f, 0.85f, 0.85f, 1.0f}, half.x * 1.9f);
    centredText(list, *fonts_, "Advertisement", Vec2(centre.x, centre.y - half.y - 26.0f * scale), 22.0f * scale,
                {0.98f, 0.78f, 0.15f, 1.0f}, half.x);
}

}  // namespace engine::ui
