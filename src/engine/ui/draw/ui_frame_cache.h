#pragma once
// A menu's whole frame kept as a picture. Over a backdrop that hides the world, a menu frame is
// only its UI, and most frames draw exactly what the one before drew: then the kept picture is
// copied to the window in place of shading the UI's layers again (on a software rasteriser a
// menu's UI is four to five blended layers of every pixel). The UI is painted again, into the
// picture, as soon as anything it draws changes: a text, a highlight, an animation, an ad.
// Needs the GL context current.

#include <cstdint>

#include "platform/math.h"

struct ImDrawData;
struct ImDrawList;


namespace engine::ui {

class UiFrameCache {
public:
    UiFrameCache() = default;
    ~UiFrameCache();
    UiFrameCache(const UiFrameCache&) = delete;
    UiFrameCache& operator=(const UiFrameCache&) = delete;

    // Puts what `data` draws on the bound framebuffer of `pixels`, from the kept picture when
    // `data` draws what it drew last time. `live`, one of its lists, is left out of the picture and
    // drawn over it each frame. Falls back to drawing `data` directly when no picture can be made
    // on this context.
    void draw(ImDrawData& data, glm::ivec2 pixels, ImDrawList* live = nullptr);
    // The last draw came from the kept picture.
    bool keptLastFrame() const { return kept_; }
    // Forget the picture (the next draw paints it again); frees its texture.
    void release();

private:
    bool makeTarget(glm::ivec2 pixels);

    static constexpr int kMostLists = 8;
    ImDrawList* keptLists_[kMostLists] = {};  // the lists the picture holds (no allocation)
    unsigned framebuffer_ = 0;  // GL names
    unsigned texture_ = 0;
    glm::ivec2 size_{0};
    std::uint64_t drawn_ = 0;  // the fingerprint of what the picture holds; 0 for nothing
    bool kept_ = false;
    bool unavailable_ = false;
};

// A fingerprint of everything the draw data puts on screen: its vertices, indices, commands
// (clip rects, textures, callbacks) and display size.
std::uint64_t fingerprint(const ImDrawData& data);

}  // namespace engine::ui
