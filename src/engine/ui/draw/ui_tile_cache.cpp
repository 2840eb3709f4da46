/*
 * Keeps the UI in an offscreen picture and repaints just the tiles whose content changed. A draw
 * hashes the triangles into per-tile fingerprints, compares them with those of the picture, merges
 * the differing tiles into rects, clears and repaints these, then blends the tiles that hold UI
 * onto the window and draws the live list last. The steps share the tile states and the scratch
 * vectors, so their order matters: blending reads the fingerprints that painting has just stored.
 * When the picture cannot be used, the whole draw data goes straight to the window.
 */
#include "engine/ui/draw/ui_tile_cache.h"

#include <algorithm>
#include <string>

#include <epoxy/gl.h>
#include <imgui.h>
#include <imgui_impl_opengl3.h>

#include "engine/ui/draw/draw_data_parts.h"
#include "engine/core/fingerprint.h"
#include "engine/ui/draw/picture_target.h"

namespace engine::ui {

UiTileCache::~UiTileCache() { release(); }

void UiTileCache::release() {
    releasePictureTarget(texture_, framebuffer_);
    // A zero size differs from any size that gets past the check in ready, so the next draw makes
    // a new target. The fingerprints go with the texture, as they describe its content.
    size_ = tiles_ = glm::ivec2(0);
    tileStates_.clear();
}

void UiTileCache::draw(ImDrawData& whole, glm::ivec2 pixels, gl::GlFlavor flavor, ImDrawList* live) {
    painted_ = shown_ = 0;
    // Read before anything else, because making or painting the picture binds other framebuffers
    // and the window's must be bound again afterwards.
    GLint window = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &window);
    // The array of kept lists has room for kMostLists entries, so a longer draw takes the direct
    // path. The live list counts towards that number.
    if (whole.CmdListsCount > kMostLists || !ready(pixels, flavor)) {
        glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(window));
        ImGui_ImplOpenGL3_RenderDrawData(&whole);
        return;
    }
    ImDrawData data = withoutList(whole, live, keptLists_, kMostLists);
    fingerprintTiles(data);
    paintChangedTiles(data);
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(window));
    glViewport(0, 0, pixels.x, pixels.y);
    blendOnto(static_cast<GLuint>(window));
    drawLiveList(whole, live);
}

bool UiTileCache::ready(glm::ivec2 pixels, gl::GlFlavor flavor) {
    // An empty window is refused without setting the flag, so drawing resumes once it has a size.
    // A failed setup below does set it, and later frames then go straight to direct drawing.
    if (unavailable_ || pixels.x <= 0 || pixels.y <= 0) return false;
    std::string error;
    if (!layer_.init(flavor, error)) {
        unavailable_ = true;
        return false;
    }
    if (pixels != size_ && !makeTarget(pixels)) {
        release();
        unavailable_ = true;
        return false;
    }
    return true;
}

bool UiTileCache::makeTarget(glm::ivec2 pixels) {
    release();
    if (!makePictureTarget(pixels, texture_, framebuffer_)) return false;
    size_ = pixels;
    // Rounded up, so a partial tile at the edge counts: 1920x1080 gives 30x17 tiles, the last row
    // 56 pixels high.
    tiles_ = (pixels + (kTilePixels - 1)) / kTilePixels;
    const auto count = static_cast<std::size_t>(tiles_.x * tiles_.y);
    // Everything a frame needs is sized here, once a window size.
    tileStates_.assign(count, Tile{});
    marked_.assign(count, false);
    rects_.reserve(count);
    shownRects_.reserve(count);
    layer_.reserve(count);
    return true;
}

// Each tile's fingerprint: every triangle that may touch it, in drawing order, with its texture
// and clip rect. An empty tile's stays 0.
void UiTileCache::fingerprintTiles(const ImDrawData& data) {
    for (Tile& tile : tileStates_) tile.wanted = 0;
    const Vec2 offset(data.DisplayPos.x, data.DisplayPos.y);
    const Vec2 scale(data.FramebufferScale.x, data.FramebufferScale.y);
    // Corners are clamped to the last pixel, not to the size: at a width of 1920 the clamp is
    // 1919, tile 29, where 1920 would index tile 30, past the row's end.
    const Vec2 lastPixel = Vec2(size_) - 1.0f;
    for (int l = 0; l < data.CmdListsCount; ++l) {
        const ImDrawList& list = *data.CmdLists[l];
        for (const ImDrawCmd& command : list.CmdBuffer) {
            const Vec2 clipMin = (Vec2(command.ClipRect.x, command.ClipRect.y) - offset) * scale;
            const Vec2 clipMax = (Vec2(command.ClipRect.z, command.ClipRect.w) - offset) * scale;
            for (unsigned e = 0; e + 2 < command.ElemCount; e += 3) {
                Fingerprint triangle;
                triangle.add(command.TextureId);
                triangle.add(command.ClipRect);
                Vec2 low(1e9f), high(-1e9f);
                for (unsigned corner = 0; corner < 3; ++corner) {
                    const ImDrawVert& vertex = list.VtxBuffer[static_cast<int>(
                        command.VtxOffset + list.IdxBuffer[static_cast<int>(command.IdxOffset + e + corner)])];
                    // The vertex itself is hashed, not its index, so the same triangle at another
                    // place in the buffers keeps its fingerprint.
                    triangle.add(vertex);
                    const Vec2 at = (Vec2(vertex.pos.x, vertex.pos.y) - offset) * scale;
                    low = glm::min(low, at);
                    high = glm::max(high, at);
                }
                // The box around the triangle decides the tiles, not its exact shape. One spanning
                // x 100 to 150 and y 10 to 70 counts in columns 1 to 2 and rows 0 to 1, four
                // tiles, even if it misses a corner one.
                low = glm::max(low, glm::max(clipMin, Vec2(0.0f)));
                high = glm::min(high, glm::min(clipMax, lastPixel));
                if (high.x < low.x || high.y < low.y) continue;  // clipped away, or off the window
                const glm::ivec2 first = glm::ivec2(low) / kTilePixels;
                const glm::ivec2 last = glm::ivec2(high) / kTilePixels;
                const std::uint64_t print = triangle.value();
                for (int y = first.y; y <= last.y; ++y)
                    for (int x = first.x; x <= last.x; ++x) {
                        Fingerprint tile;
                        std::uint64_t& wanted = tileStates_[static_cast<std::size_t>(y * tiles_.x + x)].wanted;
                        // The tile's earlier value is hashed in with the new triangle, so the
                        // result depends on drawing order: two overlapping triangles that swap
                        // places change the tile.
                        tile.add(wanted);
                        tile.add(print);
                        wanted = tile.value();
                    }
            }
        }
    }
}

void UiTileCache::paintChangedTiles(ImDrawData& data) {
    // A tile whose UI has gone wants 0 but still has its old fingerprint, so it is marked, cleared
    // and left recorded as empty.
    for (std::size_t i = 0; i < tileStates_.size(); ++i) marked_[i] = tileStates_[i].wanted != tileStates_[i].drawn;
    mergeMarkedTiles(marked_, tiles_, kTilePixels, size_, rects_);
    if (rects_.empty()) return;
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glViewport(0, 0, size_.x, size_.y);
    glEnable(GL_SCISSOR_TEST);
    const GLfloat clear[] = {0.0f, 0.0f, 0.0f, 0.0f};
    for (const PixelRect& rect : rects_) {
        // GL measures from the bottom: in a window 1080 high, a rect from y 64 to 128 starts at
        // 952.
        glScissor(rect.min.x, size_.y - rect.max.y, rect.max.x - rect.min.x, rect.max.y - rect.min.y);
        // Without the clear, translucent UI would blend over its own earlier copy and grow denser
        // with each repaint.
        glClearBufferfv(GL_COLOR, 0, clear);
        paintRect(data, rect);
        glEnable(GL_SCISSOR_TEST);  // the backend puts back what it found: keep clearing inside the rect
    }
    glDisable(GL_SCISSOR_TEST);
    for (std::size_t i = 0; i < tileStates_.size(); ++i)
        if (marked_[i]) {
            tileStates_[i].drawn = tileStates_[i].wanted;
            ++painted_;
        }
}

// The UI drawn with every command clipped to the rect as well: the rasteriser then shades only
// what falls inside it.
void UiTileCache::paintRect(ImDrawData& data, const PixelRect& rect) {
    const Vec2 offset(data.DisplayPos.x, data.DisplayPos.y);
    const Vec2 scale(data.FramebufferScale.x, data.FramebufferScale.y);
    // Takes window pixels back to ImGui's coordinates, the inverse of the mapping used for the
    // fingerprints, because clip rects are kept in those.
    const Vec2 low = Vec2(rect.min) / scale + offset;
    const Vec2 high = Vec2(rect.max) / scale + offset;
    clipRects_.clear();
    for (int l = 0; l < data.CmdListsCount; ++l)
        for (ImDrawCmd& command : data.CmdLists[l]->CmdBuffer) {
            ImVec4& clip = command.ClipRect;
            clipRects_.emplace_back(clip.x, clip.y, clip.z, clip.w);
            // The intersection can come out empty, with the maximum below the minimum; the ImGui
            // backend skips such commands.
            clip = ImVec4(std::max(clip.x, low.x), std::max(clip.y, low.y), std::min(clip.z, high.x), std::min(clip.w, high.y));
        }
    ImGui_ImplOpenGL3_RenderDrawData(&data);
    // The clip rects are put back in the order they were saved. Left narrowed, they would be cut
    // again by the next rect and nothing of it would be painted.
    std::size_t next = 0;
    for (int l = 0; l < data.CmdListsCount; ++l)
        for (ImDrawCmd& command : data.CmdLists[l]->CmdBuffer) {
            const Vec4& kept = clipRects_[next++];
            command.ClipRect = ImVec4(kept.x, kept.y, kept.z, kept.w);
        }
}

// The picture's tiles that hold any UI, blended as premultiplied colour over the window.
void UiTileCache::blendOnto(unsigned window) {
    // By now the drawn values equal this frame's wanted ones, whether or not anything was
    // repainted, so a nonzero one means the tile has UI to show.
    for (std::size_t i = 0; i < tileStates_.size(); ++i) marked_[i] = tileStates_[i].drawn != 0;
    mergeMarkedTiles(marked_, tiles_, kTilePixels, size_, rects_);
    if (rects_.empty()) return;
    shownRects_.clear();
    for (const PixelRect& rect : rects_)  // GL counts rows from the bottom
        shownRects_.push_back({{rect.min.x, size_.y - rect.max.y}, {rect.max.x, size_.y - rect.min.y}});
    for (bool mark : marked_) shown_ += mark ? 1 : 0;
    glBindFramebuffer(GL_FRAMEBUFFER, window);
    layer_.draw(texture_, size_, {{0, 0}, size_}, shownRects_, gl::RectBlend::Premultiplied);
}

}  // namespace engine::ui
