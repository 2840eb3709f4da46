#include "engine/render/gl/colour_texture.h"

#include <initializer_list>

namespace engine::gl {
namespace {

bool bgraTexturesHere() {
    return epoxy_is_desktop_gl() || epoxy_has_gl_extension("GL_EXT_texture_format_BGRA8888");
}

void specify(glm::ivec2 pixels, bool bgra) {
    if (!bgra) {
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, pixels.x, pixels.y, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        return;
    }
    // Desktop GL takes the byte order from the data's format for an unsized RGBA texture; GL ES
    // names it in the internal format.
    const GLint internal = epoxy_is_desktop_gl() ? GL_RGBA : GL_BGRA_EXT;
    glTexImage2D(GL_TEXTURE_2D, 0, internal, pixels.x, pixels.y, 0, GL_BGRA_EXT, GL_UNSIGNED_BYTE, nullptr);
}

}  // namespace

bool attachColourTexture(GLuint texture, glm::ivec2 pixels, GLenum filter) {
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, static_cast<GLint>(filter));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, static_cast<GLint>(filter));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    for (const bool bgra : {true, false}) {
        if (bgra && !bgraTexturesHere()) continue;
        specify(pixels, bgra);  // a format this GL refuses leaves the texture empty: incomplete
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE) return true;
    }
    return false;
}

}  // namespace engine::gl
