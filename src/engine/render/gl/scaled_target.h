#pragma once
// The 3D scene drawn at a fraction of the window's resolution (the render scale, for slow
// phones) and stretched onto the window; at scale 1 it draws to the window directly.

#include <span>
#include <string>
#include <vector>

#include <epoxy/gl.h>

#include "engine/render/gl/gl_flavor.h"
#include "engine/render/gl/textured_rects.h"
#include "engine/render/gl/visible_rects.h"
#include "platform/math.h"

namespace engine::gl {

class ScaledTarget {
public:
    ScaledTarget();
    ~ScaledTarget();
    ScaledTarget(const ScaledTarget&) = delete;
    ScaledTarget& operator=(const ScaledTarget&) = delete;
    // Builds the stretch's program; until it has, or where it cannot be built, the stretch is
    // the GL's own framebuffer blit.
    bool init(GlFlavor flavor, std::string& error);
    // Binds where the scene should draw this frame; returns its size in pixels.
    glm::ivec2 begin(glm::ivec2 windowPixels, float scale);
    // Stretches the scene onto the window (a no-op at scale 1) and binds the window again. The
    // window's pixels in `covered` (GL's: rows from the bottom) are left as they are: opaque UI
    // paints over them.
    void finish(glm::ivec2 windowPixels, std::span<const PixelBox> covered = {});

private:
    bool resize(glm::ivec2 pixels);
    void blit(glm::ivec2 windowPixels) const;

    GLuint framebuffer_ = 0, color_ = 0, depth_ = 0;
    glm::ivec2 size_{0};
    bool active_ = false;
    TexturedRects stretch_;
    std::vector<PixelBox> visible_;  // scratch: the window's parts the scene is stretched onto
};

}  // namespace engine::gl
