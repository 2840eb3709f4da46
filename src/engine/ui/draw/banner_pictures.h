#pragma once
// Each banner's face painted once into a texture of its size in pixels, then shown from there as
// one quad a frame: under a software rasteriser a banner costs one layer of pixels instead of the
// five its art stacks up. A face is painted again only when its banner's size or place, or the UI
// scale, changes (the window was resized, or the layout moved it). Needs the GL context current
// and an ImGui frame begun; when no texture can be made here, picture() says so and the caller
// paints the banner as it is.

#include <array>
#include <memory>

#include "platform/math.h"
#include "platform/ui.h"

struct ImDrawList;

namespace engine::ui {

// What a banner's face depends on besides its kind's fixed look.
struct BannerFace {
    bool rectangle = false;    // a rectangle banner, else a corner banner
    Vec2 min{0.0f};            // its rect, screen points (its art's hills follow where it stands)
    Vec2 max{0.0f};
    float scale = 1.0f;        // the UI's pixels per canvas unit
    Vec2 framebufferScale{1.0f};  // framebuffer pixels per screen point
    bool operator==(const BannerFace&) const = default;
};

// The face's rect with its edges on the nearest whole framebuffer pixels: the pixels a rasteriser
// fills for the unsmoothed rect, and those its picture covers.
ScreenRect wholePixels(const BannerFace& face);

// Adds the picture in GL texture `texture` to `list` as one quad over `rect`, drawn without
// blending (a picture is opaque, and a software rasteriser then need not read what is under it).
void showPicture(ImDrawList& list, unsigned texture, ScreenRect rect);

class BannerPictures {
public:
    BannerPictures();
    ~BannerPictures();
    BannerPictures(const BannerPictures&) = delete;
    BannerPictures& operator=(const BannerPictures&) = delete;

    // The GL texture holding what `paint(ImDrawList&)` draws (in screen points) over
    // wholePixels(face); painted now unless a picture of that face is kept. 0 when no texture can
    // be made on this context.
    template <class Paint>
    unsigned picture(const BannerFace& face, Paint&& paint) {
        if (const unsigned kept = find(face)) return kept;
        ImDrawList* canvas = beginPainting(face);
        if (!canvas) return 0;
        paint(*canvas);
        return finishPainting();
    }
    // A new frame begins: pictures shown in the last one may be painted over again. A picture
    // already queued for this frame never is, since the frame's quads read it when they draw.
    // A picture the last frame did not show is freed: the menus' rectangles are not kept through
    // a level, and a banner shown again is painted afresh.
    void newFrame();
    // Frees every texture; with the context still current.
    void release();
    // How many pictures are held now.
    std::size_t kept() const;

private:
    struct Picture {
        BannerFace face;
        glm::ivec2 pixels{0};  // the texture's size
        unsigned texture = 0;  // GL names
        unsigned framebuffer = 0;
        unsigned lastUse = 0;
        unsigned frame = 0;  // the last frame it was shown in
    };
    // A banner in each corner and the two rectangles.
    static constexpr std::size_t kMostPictures = 6;

    static void free(Picture& picture);
    unsigned find(const BannerFace& face);
    ImDrawList* beginPainting(const BannerFace& face);
    unsigned finishPainting();
    Picture* leastRecentlyUsed();  // of those not shown this frame; null when all are
    bool makeTarget(Picture& picture, glm::ivec2 pixels);

    std::array<Picture, kMostPictures> pictures_{};
    std::unique_ptr<ImDrawList> canvas_;  // made at the first painting
    Picture* painting_ = nullptr;
    unsigned clock_ = 0;
    unsigned frame_ = 1;
    bool unavailable_ = false;  // a texture could not be made once: paint banners directly
};

}  // namespace engine::ui
