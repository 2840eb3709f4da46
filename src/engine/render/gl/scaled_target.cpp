#include "engine/render/gl/scaled_target.h"

#include <algorithm>
#include <cmath>

namespace engine::gl {

ScaledTarget::ScaledTarget() { visible_.reserve(kMostVisibleRects); }

ScaledTarget::~ScaledTarget() {
    if (!framebuffer_) return;
    glDeleteFramebuffers(1, &framebuffer_);
    glDeleteRenderbuffers(1, &color_);
    glDeleteRenderbuffers(1, &depth_);
}

glm::ivec2 ScaledTarget::begin(glm::ivec2 windowPixels, float scale) {
    active_ = scale < 0.999f;
    if (!active_) {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        return windowPixels;
    }
    const glm::ivec2 pixels = glm::max(glm::ivec2(glm::round(Vec2(windowPixels) * scale)), glm::ivec2(1));
    if (pixels != size_) resize(pixels);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    return pixels;
}

void ScaledTarget::finish(glm::ivec2 windowPixels, std::span<const PixelBox> covered) {
    if (active_) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
        if (covered.empty()) {
            stretch(windowPixels);
        } else {
            // Each part the whole stretch, cut by the scissor: the parts' pixels are those one
            // stretch would give.
            visibleRects(windowPixels, covered, visible_);
            glEnable(GL_SCISSOR_TEST);
            for (const PixelBox& part : visible_) {
                glScissor(part.min.x, part.min.y, part.max.x - part.min.x, part.max.y - part.min.y);
                stretch(windowPixels);
            }
            glDisable(GL_SCISSOR_TEST);
        }
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, windowPixels.x, windowPixels.y);
}

void ScaledTarget::stretch(glm::ivec2 windowPixels) const {
    glBlitFramebuffer(0, 0, size_.x, size_.y, 0, 0, windowPixels.x, windowPixels.y, GL_COLOR_BUFFER_BIT, GL_LINEAR);
}

void ScaledTarget::resize(glm::ivec2 pixels) {
    if (!framebuffer_) {
        glGenFramebuffers(1, &framebuffer_);
        glGenRenderbuffers(1, &color_);
        glGenRenderbuffers(1, &depth_);
    }
    size_ = pixels;
    glBindRenderbuffer(GL_RENDERBUFFER, color_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, pixels.x, pixels.y);
    glBindRenderbuffer(GL_RENDERBUFFER, depth_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, pixels.x, pixels.y);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
}

}  // namespace engine::gl
