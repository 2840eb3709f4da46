#pragma once
// A colour picture of the window kept between frames (RGBA, read texel for pixel) and the
// framebuffer that paints it. Needs the GL context current.

#include "platform/math.h"

namespace engine::ui {

// Makes `texture` and `framebuffer` for a picture of `pixels`, leaving the framebuffer bound;
// false when this context cannot draw into it.
bool makePictureTarget(glm::ivec2 pixels, unsigned& texture, unsigned& framebuffer);
// Frees both (names of 0 are skipped) and sets them to 0.
void releasePictureTarget(unsigned& texture, unsigned& framebuffer);

}  // namespace engine::ui
