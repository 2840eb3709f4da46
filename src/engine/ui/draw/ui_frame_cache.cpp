#include "engine/ui/draw/ui_frame_cache.h"

#include <cstring>

#include <epoxy/gl.h>
#include <imgui.h>
#include <imgui_impl_opengl3.h>

namespace engine::ui {
namespace {

// FNV-1a over 64-bit words, with the tail bytes folded in: fast enough for a menu's few
// thousand vertices a frame.
class Fingerprint {
public:
    void add(const void* data, std::size_t bytes) {
        const auto* at = static_cast<const unsigned char*>(data);
        for (; bytes >= sizeof(std::uint64_t); bytes -= sizeof(std::uint64_t), at += sizeof(std::uint64_t)) {
            std::uint64_t word;
            std::memcpy(&word, at, sizeof word);
            mix(word);
        }
        for (; bytes > 0; --bytes, ++at) mix(*at);
    }
    template <class T>
    void add(const T& value) {
        add(&value, sizeof value);
    }
    std::uint64_t value() const { return hash_ ? hash_ : 1; }  // 0 stays "nothing"

private:
    void mix(std::uint64_t word) {
        hash_ ^= word;
        hash_ *= 0x100000001b3ull;
    }
    std::uint64_t hash_ = 0xcbf29ce484222325ull;
};

}  // namespace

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
    if (texture_) glDeleteTextures(1, &texture_);
    if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
    texture_ = framebuffer_ = 0;
    size_ = glm::ivec2(0);
    drawn_ = 0;
}

ImDrawData UiFrameCache::keptPart(const ImDrawData& data, const ImDrawList* live) {
    ImDrawData part = data;
    part.CmdLists = keptLists_;
    part.CmdListsCount = 0;
    part.TotalVtxCount = part.TotalIdxCount = 0;
    for (int i = 0; i < data.CmdListsCount && part.CmdListsCount < kMostLists; ++i) {
        ImDrawList* list = data.CmdLists[i];
        if (list == live) continue;
        keptLists_[part.CmdListsCount++] = list;
        part.TotalVtxCount += list->VtxBuffer.Size;
        part.TotalIdxCount += list->IdxBuffer.Size;
    }
    return part;
}

void UiFrameCache::draw(ImDrawData& whole, glm::ivec2 pixels, ImDrawList* live) {
    kept_ = false;
    if (unavailable_ || pixels.x <= 0 || pixels.y <= 0 || whole.CmdListsCount > kMostLists) {
        ImGui_ImplOpenGL3_RenderDrawData(&whole);
        return;
    }
    ImDrawData data = keptPart(whole, live);
    GLint window = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &window);
    const std::uint64_t print = fingerprint(data);
    if (pixels != size_ && !makeTarget(pixels)) {
        unavailable_ = true;
        release();
        glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(window));
        ImGui_ImplOpenGL3_RenderDrawData(&whole);
        return;
    }
    kept_ = print == drawn_;
    const GLboolean scissor = glIsEnabled(GL_SCISSOR_TEST);
    glDisable(GL_SCISSOR_TEST);
    if (!kept_) {
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
        const GLfloat opaqueBlack[] = {0.0f, 0.0f, 0.0f, 1.0f};
        glClearBufferfv(GL_COLOR, 0, opaqueBlack);
        ImGui_ImplOpenGL3_RenderDrawData(&data);
        glDisable(GL_SCISSOR_TEST);
        drawn_ = print;
    }
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, static_cast<GLuint>(window));
    glBlitFramebuffer(0, 0, size_.x, size_.y, 0, 0, size_.x, size_.y, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(window));
    if (scissor) glEnable(GL_SCISSOR_TEST);
    if (live && live->CmdBuffer.Size > 0 && live->IdxBuffer.Size > 0) {
        ImDrawData over = whole;
        over.CmdLists = &live;
        over.CmdListsCount = 1;
        over.TotalVtxCount = live->VtxBuffer.Size;
        over.TotalIdxCount = live->IdxBuffer.Size;
        ImGui_ImplOpenGL3_RenderDrawData(&over);
    }
}

bool UiFrameCache::makeTarget(glm::ivec2 pixels) {
    release();
    glGenTextures(1, &texture_);
    glGenFramebuffers(1, &framebuffer_);
    GLint previousTexture = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &previousTexture);
    glBindTexture(GL_TEXTURE_2D, texture_);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, pixels.x, pixels.y, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(previousTexture));
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture_, 0);
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    size_ = pixels;
    return complete;
}

}  // namespace engine::ui
