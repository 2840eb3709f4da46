/*
 * Draws the UI by way of a picture kept between frames. Each call fingerprints the draw data
 * without the `live` list, repaints the picture only when that value differs from `drawn_`, copies
 * it to the framebuffer that was bound, and passes `live` to drawLiveList last. If the picture
 * cannot be made, `unavailable_` sends later calls straight to ImGui's renderer.
 */
#include "engine/ui/draw/ui_frame_cache.h"

#include <epoxy/gl.h>
#include <imgui.h>
#include <imgui_impl_opengl3.h>

#include "engine/ui/draw/draw_data_parts.h"
#include "engine/core/fingerprint.h"
#include "engine/ui/draw/picture_target.h"

namespace engine::ui {

// Textures count by id alone, so new pixels under the same id do not change the result.
std::uint64_t fingerprint(const ImDrawData& data) {
    Fingerprint print;
    print.add(data.DisplayPos);
    print.add(data.DisplaySize);
    print.add(data.FramebufferScale);
    for (int i = 0; i < data.CmdListsCount; ++i) {
        const ImDrawList& list = *data.CmdLists[i];
        print.add(list.VtxBuffer.Data, static_cast<std::size_t>(list.VtxBuffer.Size) * sizeof(ImDrawVert));
        print.add(list.IdxBuffer.Data, static_cast<std::size_t>(list.IdxBuffer.Size) * sizeof(ImDrawIdx));
        for (const ImDrawCmd& command : list.CmdBuffer) {
            print.add(command.ClipRect);
            print.add(command.TextureId);
            print.add(command.VtxOffset);
            print.add(command.IdxOffset);
            print.add(command.ElemCount);
            print.add(command.UserCallback);
            print.add(command.UserCallbackData);
        }
    }
    return print.value();
}

UiFrameCache::~UiFrameCache() { release(); }

void UiFrameCache::release() {
    releasePictureTarget(texture_, framebuffer_);
    size_ = glm::ivec2(0);
    // Forgets the old picture's fingerprint, so a new target gets painted.
    drawn_ = 0;
}

void UiFrameCache::draw(ImDrawData& whole, glm::ivec2 pixels, ImDrawList* live) {
    kept_ = false;
    if (unavailable_ || pixels.x <= 0 || pixels.y <= 0 || whole.CmdListsCount > kMostLists) {
        ImGui_ImplOpenGL3_RenderDrawData(&whole);
        return;
    }
    ImDrawData data = withoutList(whole, live, keptLists_, kMostLists);
    GLint window = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &window);
    const std::uint64_t print = fingerprint(data);
    // makeTarget runs only when the size changes, and releases the old picture first.
    if (pixels != size_ && !makeTarget(pixels)) {
        unavailable_ = true;
        release();
        glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(window));
        ImGui_ImplOpenGL3_RenderDrawData(&whole);
        return;
    }
    kept_ = print == drawn_;
    const GLboolean scissor = glIsEnabled(GL_SCISSOR_TEST);
    // Scissoring would also clip the clear and the blit, which must cover the whole picture. The
    // caller's setting returns after the blit.
    glDisable(GL_SCISSOR_TEST);
    if (!kept_) {
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
        const GLfloat opaqueBlack[] = {0.0f, 0.0f, 0.0f, 1.0f};
        glClearBufferfv(GL_COLOR, 0, opaqueBlack);
        ImGui_ImplOpenGL3_RenderDrawData(&data);
        glDisable(GL_SCISSOR_TEST);
        drawn_ = print;
    }
    // Reading and drawing are bound separately for the copy, then both return to the caller's
    // framebuffer.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, static_cast<GLuint>(window));
    glBlitFramebuffer(0, 0, size_.x, size_.y, 0, 0, size_.x, size_.y, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(window));
    if (scissor) glEnable(GL_SCISSOR_TEST);
    drawLiveList(whole, live);
}

bool UiFrameCache::makeTarget(glm::ivec2 pixels) {
    release();
    size_ = pixels;
    return makePictureTarget(pixels, texture_, framebuffer_);
}

}  // namespace engine::ui
