#pragma once
// One depth map from the sun over the area around what the camera looks at, and beside it the
// map of only the things that stand still, kept from frame to frame while neither the focus nor
// the sun moves, so a frame draws only what moved over a copy of it.

#include <epoxy/gl.h>

#include "platform/math.h"

namespace engine::gl {

class ShadowMap {
public:
    static constexpr int kSize = 512;            // texels per side
    static constexpr float kHalfExtent = 32.0f;  // metres covered either side of the focus
    static constexpr float kFocusStep = 2.0f;    // metres the focus moves in, a whole number of texels

    void create();
    void destroy();
    // Places the map around `focus` for the sun in direction `towardSun`.
    void aim(Vec3 focus, Vec3 towardSun);
    void beginDrawing() const;  // binds its framebuffer and viewport, clears depth
    void beginDrawingStatics() const;  // the same for the map of the things that stand still
    void beginDrawingOverStatics() const;  // binds the map with a copy of the statics' map in it
    GLuint texture() const { return texture_; }
    const glm::mat4& viewProjection() const { return viewProjection_; }
    // World to shadow-map texture coordinates and depth (0 to 1).
    glm::mat4 lookupMatrix() const;
    // Whether a caster inside this sphere can throw a shadow onto the map.
    bool covers(Vec3 centre, float radius) const;

private:
    GLuint framebuffer_ = 0;
    GLuint texture_ = 0;
    GLuint staticsFramebuffer_ = 0;
    GLuint staticsTexture_ = 0;
    glm::mat4 viewProjection_{1.0f};
    Vec3 focus_{0.0f};
};

}  // namespace engine::gl
