#include "engine/render/gl/shadow_map.h"

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

namespace engine::gl {
namespace {
constexpr float kSunDistance = 120.0f;  // metres from the focus to the map's near side

// Sixteen bits of depth: steps of 4 mm over the map's 240 m, far finer than the shadow's bias, and
// half the bytes a lookup reads (every ground pixel makes one).
void createDepthTarget(GLuint& texture, GLuint& framebuffer) {
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT16, ShadowMap::kSize, ShadowMap::kSize, 0, GL_DEPTH_COMPONENT,
                 GL_UNSIGNED_SHORT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, texture, 0);
    const GLenum none = GL_NONE;
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

}  // namespace

void ShadowMap::create() {
    createDepthTarget(texture_, framebuffer_);
    createDepthTarget(staticsTexture_, staticsFramebuffer_);
}

void ShadowMap::destroy() {
    const GLuint framebuffers[] = {framebuffer_, staticsFramebuffer_};
    glDeleteFramebuffers(2, framebuffers);
    const GLuint textures[] = {texture_, staticsTexture_};
    glDeleteTextures(2, textures);
    framebuffer_ = texture_ = staticsFramebuffer_ = staticsTexture_ = 0;
}

void ShadowMap::aim(Vec3 focus, Vec3 towardSun) {
    // Snapped to whole steps, so shadow edges do not crawl as the camera moves and the map of
    // the things that stand still is kept over a step.
    focus_ = glm::floor(focus / kFocusStep) * kFocusStep;
    const Vec3 up = std::abs(towardSun.y) > 0.95f ? Vec3(0.0f, 0.0f, 1.0f) : Vec3(0.0f, 1.0f, 0.0f);
    const glm::mat4 view = glm::lookAt(focus_ + towardSun * kSunDistance, focus_, up);
    const glm::mat4 projection =
        glm::ortho(-kHalfExtent, kHalfExtent, -kHalfExtent, kHalfExtent, 1.0f, kSunDistance * 2.0f);
    viewProjection_ = projection * view;
}

void ShadowMap::beginDrawing() const {
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glViewport(0, 0, kSize, kSize);
    glClear(GL_DEPTH_BUFFER_BIT);
}

void ShadowMap::beginDrawingStatics() const {
    glBindFramebuffer(GL_FRAMEBUFFER, staticsFramebuffer_);
    glViewport(0, 0, kSize, kSize);
    glClear(GL_DEPTH_BUFFER_BIT);
}

void ShadowMap::beginDrawingOverStatics() const {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, staticsFramebuffer_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, framebuffer_);
    glBlitFramebuffer(0, 0, kSize, kSize, 0, 0, kSize, kSize, GL_DEPTH_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glViewport(0, 0, kSize, kSize);
}

glm::mat4 ShadowMap::lookupMatrix() const {
    const glm::mat4 toTexture = glm::translate(glm::mat4(1.0f), Vec3(0.5f)) * glm::scale(glm::mat4(1.0f), Vec3(0.5f));
    return toTexture * viewProjection_;
}

bool ShadowMap::covers(Vec3 centre, float radius) const {
    // Seen from the sun the map is a square of kHalfExtent either side: a caster whose sphere
    // falls outside it leaves no shadow on the map, however near it stands on the ground.
    const Vec4 onMap = viewProjection_ * Vec4(centre, 1.0f);
    const float reach = kHalfExtent + radius;
    return std::abs(onMap.x) * kHalfExtent < reach && std::abs(onMap.y) * kHalfExtent < reach;
}

}  // namespace engine::gl
