#pragma once
// The 3D scene drawn at a fraction of the window's resolution (the render scale, for slow
// phones) and stretched onto the window; at scale 1 it draws to the window directly, unless the
// window has no depth buffer (on a software rasteriser), when it is drawn at full size into the
// picture and copied. A scene drawn into a rect of the window (an inset camera) can go the same way.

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
    // On: the scene draws into the picture at every scale (for a window without depth buffer).
    void drawAtFullScaleToo(bool on) { fullScaleToo_ = on; }
    // Frees the picture (the next frame makes it again).
    void release();
    // Binds where the scene should draw this frame; returns its size in pixels.
    glm::ivec2 begin(glm::ivec2 windowPixels, float scale);
    // Stretches the scene onto the window (a no-op at scale 1) and binds the window again. The
    // window's pixels in `covered` (GL's: rows from the bottom) are left as they are: opaque UI
    // paints over them.
    void finish(glm::ivec2 windowPixels, std::span<const PixelBox> covered = {});
    // Binds the picture at the size of the window's `area` (rows from the bottom), holding what
    // the window shows there, for a scene drawn over it; false where no such picture can be made.
    bool beginArea(const PixelBox& area);
    // Puts the picture back into `area` of the window and binds the window again.
    void finishArea(glm::ivec2 windowPixels, const PixelBox& area);

private:
    bool resize(glm::ivec2 pixels);
    void blit(glm::ivec2 windowPixels) const;
    void useFilter(GLenum filter);

    GLuint framebuffer_ = 0, color_ = 0, depth_ = 0;
    GLenum filter_ = GL_LINEAR;
    glm::ivec2 size_{0};
    bool active_ = false;
    bool fullScaleToo_ = false;
    TexturedRects stretch_;
    std::vector<PixelBox> visible_;  // scratch: the window's parts the scene is stretched onto
};

}  // namespace engine::gl
