#pragma once
// The 3D scene drawn at a fraction of the window's resolution (the render scale, for slow
// phones) and stretched onto the window; at scale 1 it draws to the window directly.

#include <epoxy/gl.h>

#include "platform/math.h"

namespace engine::gl {

class ScaledTarget {
public:
    ~ScaledTarget();
    // Binds where the scene should draw this frame; returns its size in pixels.
    glm::ivec2 begin(glm::ivec2 windowPixels, float scale);
    // Stretches the scene onto the window (a no-op at scale 1) and binds the window again.
    void finish(glm::ivec2 windowPixels);

private:
    void resize(glm::ivec2 pixels);

    GLuint framebuffer_ = 0, color_ = 0, depth_ = 0;
    glm::ivec2 size_{0};
    bool active_ = false;
};

}  // namespace engine::gl
