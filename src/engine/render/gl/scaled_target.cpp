/*
 * Draws a scene into an off-screen framebuffer (colour texture and depth renderbuffer) and puts
 * its colour on the window, by textured rects when their program is ready and by framebuffer blit
 * otherwise. begin() decides whether the picture is used, falling back to the window, and finish()
 * acts on that decision, so they come in pairs. beginArea() and finishArea() reuse the same
 * picture for a rect of the window, so they must not run between the other two while it holds the
 * scene.
 */
#include "engine/render/gl/scaled_target.h"

#include <algorithm>
#include <cmath>

#include "engine/render/gl/colour_texture.h"

namespace engine::gl {

ScaledTarget::ScaledTarget() { visible_.reserve(kMostVisibleRects); }

ScaledTarget::~ScaledTarget() { release(); }

void ScaledTarget::release() {
    // framebuffer_ stands for all three names, which resize() makes together. The zero size below
    // makes the next use allocate again.
    if (!framebuffer_) return;
    glDeleteFramebuffers(1, &framebuffer_);
    glDeleteTextures(1, &color_);
    glDeleteRenderbuffers(1, &depth_);
    framebuffer_ = color_ = depth_ = 0;
    size_ = glm::ivec2(0);
}

bool ScaledTarget::init(GlFlavor flavor, std::string& error) {
    if (!stretch_.init(flavor, error)) return false;
    stretch_.reserve(kMostVisibleRects);
    return true;
}

glm::ivec2 ScaledTarget::begin(glm::ivec2 windowPixels, float scale) {
    active_ = scale < 0.999f || fullScaleToo_;
    if (active_) {
        // A 1280x720 window at 0.5 gives 640x360. The floor of 1 keeps a window of 0 pixels from
        // asking for an empty picture.
        const glm::ivec2 pixels = glm::max(glm::ivec2(glm::round(Vec2(windowPixels) * scale)), glm::ivec2(1));
        if (pixels == size_ || resize(pixels)) {
            useFilter(pixels == windowPixels ? GL_NEAREST : GL_LINEAR);
            glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
            return pixels;
        }
        active_ = false;  // no picture of that size here: the scene draws at the window's
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return windowPixels;
}

void ScaledTarget::finish(glm::ivec2 windowPixels, std::span<const PixelBox> covered) {
    // Binds the window for both reading and drawing; the blit path below then changes only the
    // read side.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, windowPixels.x, windowPixels.y);
    if (!active_) return;
    visibleRects(windowPixels, covered, visible_);
    if (stretch_.ready()) {
        stretch_.draw(color_, windowPixels, {{0, 0}, windowPixels}, visible_, RectBlend::Replace);
        return;
    }
    // Each part the whole blit, cut by the scissor: the parts' pixels are those one blit gives.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
    glEnable(GL_SCISSOR_TEST);
    for (const PixelBox& part : visible_) {
        glScissor(part.min.x, part.min.y, part.max.x - part.min.x, part.max.y - part.min.y);
        blit(windowPixels);
    }
    glDisable(GL_SCISSOR_TEST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

bool ScaledTarget::beginArea(const PixelBox& area) {
    const glm::ivec2 pixels = area.max - area.min;
    if (pixels.x <= 0 || pixels.y <= 0 || (pixels != size_ && !resize(pixels))) return false;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, framebuffer_);
    // Copies colour only, so the picture's depth is left from earlier use and the scene must clear
    // it. Equal sizes on both sides make the copy exact.
    glBlitFramebuffer(area.min.x, area.min.y, area.max.x, area.max.y, 0, 0, pixels.x, pixels.y, GL_COLOR_BUFFER_BIT,
                      GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    return true;
}

// `area` must be the one given to beginArea(), since the picture has its size.
void ScaledTarget::finishArea(glm::ivec2 windowPixels, const PixelBox& area) {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, windowPixels.x, windowPixels.y);
    const PixelBox rects[] = {area};
    if (stretch_.ready()) {
        stretch_.draw(color_, windowPixels, area, rects, RectBlend::Replace);
        return;
    }
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
    glBlitFramebuffer(0, 0, size_.x, size_.y, area.min.x, area.min.y, area.max.x, area.max.y, GL_COLOR_BUFFER_BIT,
                      GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

// A picture the window's own size is copied texel for texel: filtering it linearly only risks
// rounding onto a neighbour, and llvmpipe on 32-bit ARM takes the neighbour.
void ScaledTarget::useFilter(GLenum filter) {
    // filter_ mirrors what the colour texture is set to, so GL is touched only on a change.
    if (filter == filter_) return;
    GLint previousTexture = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &previousTexture);
    glBindTexture(GL_TEXTURE_2D, color_);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, static_cast<GLint>(filter));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, static_cast<GLint>(filter));
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(previousTexture));
    filter_ = filter;
}

void ScaledTarget::blit(glm::ivec2 windowPixels) const {
    glBlitFramebuffer(0, 0, size_.x, size_.y, 0, 0, windowPixels.x, windowPixels.y, GL_COLOR_BUFFER_BIT, GL_LINEAR);
}

bool ScaledTarget::resize(glm::ivec2 pixels) {
    if (!framebuffer_) {
        glGenFramebuffers(1, &framebuffer_);
        glGenTextures(1, &color_);
        glGenRenderbuffers(1, &depth_);
    }
    GLint previousTexture = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &previousTexture);
    glBindRenderbuffer(GL_RENDERBUFFER, depth_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, pixels.x, pixels.y);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
    const bool made = attachColourTexture(color_, pixels, GL_LINEAR);
    // The texture was just made with this filter; a stale GL_NEAREST here would let useFilter()
    // skip a change it needs.
    filter_ = GL_LINEAR;
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(previousTexture));
    // A failed size is recorded as zero, which no request matches, so the next one tries again
    // instead of using an incomplete framebuffer.
    size_ = made ? pixels : glm::ivec2(0);
    return made;
}

}  // namespace engine::gl
