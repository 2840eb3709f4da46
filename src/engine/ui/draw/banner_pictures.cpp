#include "engine/ui/draw/banner_pictures.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include <epoxy/gl.h>
#include <imgui.h>
#include <imgui_impl_opengl3.h>

namespace engine::ui {
namespace {

// ImGui's backend sizes its viewport as DisplaySize * FramebufferScale cut down to whole pixels.
float scaleReaching(float points, int pixels) {
    float scale = static_cast<float>(pixels) / points;
    while (static_cast<int>(points * scale) < pixels) scale = std::nextafter(scale, 2.0f * scale);
    return scale;
}

GLint boundFramebuffer() {
    GLint framebuffer = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &framebuffer);
    return framebuffer;
}

}  // namespace

ScreenRect wholePixels(const BannerFace& face) {
    return {glm::round(face.min * face.framebufferScale) / face.framebufferScale,
            glm::round(face.max * face.framebufferScale) / face.framebufferScale};
}

void showPicture(ImDrawList& list, unsigned texture, ScreenRect rect) {
    list.AddCallback([](const ImDrawList*, const ImDrawCmd*) { glDisable(GL_BLEND); }, nullptr);
    // ImGui's OpenGL backend takes the GL texture's name as the texture id. The picture was drawn
    // bottom row first.
    list.AddImage(reinterpret_cast<ImTextureID>(static_cast<std::intptr_t>(texture)), ImVec2(rect.min.x, rect.min.y),
                  ImVec2(rect.max.x, rect.max.y), ImVec2(0.0f, 1.0f), ImVec2(1.0f, 0.0f));
    list.AddCallback(ImDrawCallback_ResetRenderState, nullptr);  // blending on again
}

BannerPictures::BannerPictures() = default;

BannerPictures::~BannerPictures() { release(); }

void BannerPictures::newFrame() {
    ++frame_;
    for (Picture& picture : pictures_)
        if (picture.texture && picture.frame + 1 < frame_) free(picture);
}

void BannerPictures::release() {
    for (Picture& picture : pictures_) free(picture);
}

std::size_t BannerPictures::kept() const {
    return static_cast<std::size_t>(
        std::count_if(pictures_.begin(), pictures_.end(), [](const Picture& picture) { return picture.texture != 0; }));
}

void BannerPictures::free(Picture& picture) {
    if (picture.texture) glDeleteTextures(1, &picture.texture);
    if (picture.framebuffer) glDeleteFramebuffers(1, &picture.framebuffer);
    picture = Picture{};
}

unsigned BannerPictures::find(const BannerFace& face) {
    for (Picture& picture : pictures_)
        if (picture.texture && picture.face == face) {
            picture.lastUse = ++clock_;
            picture.frame = frame_;
            return picture.texture;
        }
    return 0;
}

ImDrawList* BannerPictures::beginPainting(const BannerFace& face) {
    const ScreenRect rect = wholePixels(face);
    const glm::ivec2 pixels = glm::round((rect.max - rect.min) * face.framebufferScale);
    if (unavailable_ || pixels.x <= 0 || pixels.y <= 0) return nullptr;
    Picture* free = leastRecentlyUsed();
    if (!free) return nullptr;
    Picture& picture = *free;
    if (!makeTarget(picture, pixels)) {
        unavailable_ = true;
        release();
        return nullptr;
    }
    picture.face = face;
    picture.lastUse = ++clock_;
    picture.frame = frame_;
    picture.pixels = pixels;
    painting_ = &picture;
    if (!canvas_) canvas_ = std::make_unique<ImDrawList>(ImGui::GetDrawListSharedData());
    canvas_->_ResetForNewFrame();
    canvas_->PushTextureID(ImGui::GetIO().Fonts->TexID);
    canvas_->PushClipRect(ImVec2(rect.min.x, rect.min.y), ImVec2(rect.max.x, rect.max.y));
    return canvas_.get();
}

// Draws the canvas into the picture's texture with ImGui's own backend, over opaque black: the
// face's background covers it all, and what is blended on top keeps the texture opaque.
unsigned BannerPictures::finishPainting() {
    Picture& picture = *painting_;
    painting_ = nullptr;
    const ScreenRect rect = wholePixels(picture.face);
    const Vec2 points = rect.max - rect.min;
    ImDrawList* lists[] = {canvas_.get()};
    ImDrawData data;
    data.Valid = true;
    data.CmdLists = lists;
    data.CmdListsCount = 1;
    data.TotalVtxCount = canvas_->VtxBuffer.Size;
    data.TotalIdxCount = canvas_->IdxBuffer.Size;
    data.DisplayPos = ImVec2(rect.min.x, rect.min.y);
    data.DisplaySize = ImVec2(points.x, points.y);
    data.FramebufferScale =
        ImVec2(scaleReaching(points.x, picture.pixels.x), scaleReaching(points.y, picture.pixels.y));

    const GLint previous = boundFramebuffer();
    glBindFramebuffer(GL_FRAMEBUFFER, picture.framebuffer);
    const GLboolean scissor = glIsEnabled(GL_SCISSOR_TEST);
    glDisable(GL_SCISSOR_TEST);
    const GLfloat opaqueBlack[] = {0.0f, 0.0f, 0.0f, 1.0f};
    glClearBufferfv(GL_COLOR, 0, opaqueBlack);
    if (scissor) glEnable(GL_SCISSOR_TEST);
    ImGui_ImplOpenGL3_RenderDrawData(&data);
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
    return picture.texture;
}

BannerPictures::Picture* BannerPictures::leastRecentlyUsed() {
    Picture* oldest = nullptr;
    for (Picture& picture : pictures_)
        if (picture.frame != frame_ && (!oldest || picture.lastUse < oldest->lastUse)) oldest = &picture;
    return oldest;
}

// A colour texture of `pixels` the picture's framebuffer draws into; false when this context
// cannot draw into one.
bool BannerPictures::makeTarget(Picture& picture, glm::ivec2 pixels) {
    // Repainted at the size it has (the banner moved, or the UI scale changed but not its
    // pixels): the texture is drawn over as it is, not made again.
    if (picture.texture && picture.pixels == pixels) return true;
    if (!picture.texture) {
        glGenTextures(1, &picture.texture);
        glGenFramebuffers(1, &picture.framebuffer);
    }
    GLint previousTexture = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &previousTexture);
    glBindTexture(GL_TEXTURE_2D, picture.texture);
    // Shown pixel for pixel: nearest sampling reads each texel as it is, and costs least.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, pixels.x, pixels.y, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(previousTexture));

    const GLint previous = boundFramebuffer();
    glBindFramebuffer(GL_FRAMEBUFFER, picture.framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, picture.texture, 0);
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
    return complete;
}

}  // namespace engine::ui
