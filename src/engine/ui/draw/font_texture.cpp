/*
 * Swaps the backend's font atlas texture for a single-channel one, once. The new texture is built
 * and checked before the old one is destroyed, so on failure text still draws from the backend's.
 */
#include "engine/ui/draw/font_texture.h"

#include <cstdint>

#include <epoxy/gl.h>
#include <imgui.h>
#include <imgui_impl_opengl3.h>

namespace engine::ui {

FontTexture::~FontTexture() {
    if (texture_) glDeleteTextures(1, &texture_);
}

void FontTexture::replaceBackendTexture() {
    // Set before the attempt, so a failed one is not repeated every call.
    if (done_) return;
    done_ = true;
    ImFontAtlas& atlas = *ImGui::GetIO().Fonts;
    unsigned char* pixels = nullptr;
    int width = 0;
    int height = 0;
    atlas.GetTexDataAsAlpha8(&pixels, &width, &height);
    if (!pixels || width <= 0 || height <= 0) return;  // keep the backend's texture

    GLint boundTexture = 0;
    GLint unpackAlignment = 4;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &boundTexture);
    glGetIntegerv(GL_UNPACK_ALIGNMENT, &unpackAlignment);
    glGenTextures(1, &texture_);
    glBindTexture(GL_TEXTURE_2D, texture_);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_R, GL_ONE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_G, GL_ONE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_B, GL_ONE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_A, GL_RED);
    // Rows are packed at one byte a texel. With the default alignment of 4, a 6-wide row would be
    // read as 8 bytes and the glyphs would shear.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, width, height, 0, GL_RED, GL_UNSIGNED_BYTE, pixels);
    glPixelStorei(GL_UNPACK_ALIGNMENT, unpackAlignment);
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(boundTexture));
    if (glGetError() != GL_NO_ERROR) {  // this GL cannot: the backend's texture stays
        glDeleteTextures(1, &texture_);
        texture_ = 0;
        return;
    }
    // Destroying the backend's texture also clears the atlas's texture id, so the new id is set
    // after it.
    ImGui_ImplOpenGL3_DestroyFontsTexture();
    atlas.SetTexID(reinterpret_cast<ImTextureID>(static_cast<std::intptr_t>(texture_)));
}

}  // namespace engine::ui
