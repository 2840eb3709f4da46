#pragma once
// A texture a framebuffer draws into and a later draw reads, stored as 8-bit B, G, R, A where the
// GL takes that order (desktop GL; GL ES with EXT_texture_format_BGRA8888), else as R, G, B, A.
// Mesa's llvmpipe copies, stretches and blends BGRA pictures onto a BGRA window with its 8-bit
// rectangle code; an RGBA picture goes through the whole fragment shader, several times slower.
// Needs the GL context current.

#include <epoxy/gl.h>

#include "platform/math.h"

namespace engine::gl {

// Gives `texture` storage of `pixels` with `filter` and clamped edges, and attaches it as colour 0
// of the bound framebuffer (whose other attachments are already made); false when that
// framebuffer cannot be drawn into in either order. Leaves the texture bound to GL_TEXTURE_2D.
bool attachColourTexture(GLuint texture, glm::ivec2 pixels, GLenum filter);

}  // namespace engine::gl
