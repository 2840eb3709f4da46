#pragma once
// A level's UI kept as a picture of the window, in tiles of 64 pixels. Over a world that moves
// every frame, most of the HUD draws what it drew the frame before: only the tiles where what the
// UI draws has changed (the wheel turned, a new speed, a pedal pressed) are painted again into the
// picture, in that same frame, and the tiles that hold any UI are blended onto the window as one
// layer, in place of shading every layer of the UI (shadows, faces, outlines, glyphs) again.
// The picture holds the UI's colours premultiplied by its coverage, which is what ImGui's blending
// leaves on a clear target, so the window shows what drawing the UI straight onto it shows. Draw
// callbacks run as they would on the window: the banners' turn blending off for their opaque
// pictures, which keeps them opaque in the picture too.
// Needs the GL context current.

#include <cstdint>
#include <vector>

#include "engine/render/gl/gl_flavor.h"
#include "engine/render/gl/textured_rects.h"
#include "engine/ui/draw/ui_rects.h"
#include "platform/math.h"

struct ImDrawData;
struct ImDrawList;

namespace engine::ui {

class UiTileCache {
public:
    static constexpr int kTilePixels = 64;

    UiTileCache() = default;
    ~UiTileCache();
    UiTileCache(const UiTileCache&) = delete;
    UiTileCache& operator=(const UiTileCache&) = delete;

    // Puts what `data` draws over the bound framebuffer of `pixels`; `live`, one of its lists, is
    // left out of the picture and drawn over it. Where no picture can be made on this context,
    // `data` is drawn directly.
    void draw(ImDrawData& data, glm::ivec2 pixels, gl::GlFlavor flavor, ImDrawList* live = nullptr);
    // Frees the picture; the next draw paints it whole.
    void release();
    int tilesPaintedLastFrame() const { return painted_; }
    int tilesShownLastFrame() const { return shown_; }

private:
    struct Tile {
        std::uint64_t drawn = 0;  // the fingerprint of what the picture holds in it
        std::uint64_t wanted = 0;  // this frame's
    };

    bool ready(glm::ivec2 pixels, gl::GlFlavor flavor);
    bool makeTarget(glm::ivec2 pixels);
    void fingerprintTiles(const ImDrawData& data);
    void paintChangedTiles(ImDrawData& data);
    void paintRect(ImDrawData& data, const PixelRect& rect);
    void blendOnto(unsigned window);

    static constexpr int kMostLists = 8;
    ImDrawList* keptLists_[kMostLists] = {};  // the lists the picture holds (no allocation)
    gl::TexturedRects layer_;  // the picture's shown tiles onto the window
    unsigned framebuffer_ = 0, texture_ = 0;  // GL names
    glm::ivec2 size_{0};
    glm::ivec2 tiles_{0};
    std::vector<Tile> tileStates_;
    std::vector<bool> marked_;          // scratch: the tiles a pass picks
    std::vector<PixelRect> rects_;      // scratch: the marked tiles merged into rects
    std::vector<gl::PixelBox> shownRects_;  // scratch: the same in GL's rows, blended onto the window
    std::vector<Vec4> clipRects_;       // scratch: the commands' own clip rects while a rect is painted
    int painted_ = 0, shown_ = 0;
    bool unavailable_ = false;
};

}  // namespace engine::ui
