/*
 * Creates and frees the texture and framebuffer that hold a kept picture. Both names are passed by
 * reference and belong to the caller.
 */
#include "engine/ui/draw/picture_target.h"

#include <epoxy/gl.h>

#include "engine/render/gl/colour_texture.h"

namespace engine::ui {

bool makePictureTarget(glm::ivec2 pixels, unsigned& texture, unsigned& framebuffer) {
    glGenTextures(1, &texture);
    glGenFramebuffers(1, &framebuffer);
    // The caller's texture binding is put back below; the framebuffer binding is deliberately left
    // changed.
    GLint previousTexture = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &previousTexture);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    const bool made = gl::attachColourTexture(texture, pixels, GL_NEAREST);
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(previousTexture));
    return made;
}

void releasePictureTarget(unsigned& texture, unsigned& framebuffer) {
    if (texture) glDeleteTextures(1, &texture);
    if (framebuffer) glDeleteFramebuffers(1, &framebuffer);
    texture = framebuffer = 0;
}

}  // namespace engine::ui
