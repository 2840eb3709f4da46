#pragma once
// Draws the particles the engine simulates (engine/render/particle_world.h) as soft round quads
// facing the camera, each at its own size and colour, or (ParticleSystem::stretch) as thin
// streaks along their motion (ParticleSystem::viewerVelocity). They dim at night, as the world
// does, and those in a headlight's beam are lit by it.
//
// All of a frame's particles go in one plain indexed draw, four vertices each: a software GL
// runs its whole vertex pipeline once per instance of an instanced draw, which for hundreds of
// four-cornered instances cost more than the corners themselves. Particles out of view, faded
// out or too near to show are left out before they reach GL.

#include <span>
#include <vector>

#include <epoxy/gl.h>

#include "engine/render/gl/gl_flavor.h"
#include "engine/render/gl/shader_program.h"
#include "platform/math.h"

namespace engine {
struct CameraView;
}

namespace engine::gl {

// The frame's fog, how dark it is, and its headlights (the first `spots` of the arrays shine).
struct ParticleLighting {
    Vec3 fogColor;
    float fogDensity;
    float night;  // 0 by day to 1 at night
    int spots;
    std::span<const Vec4> spotPosition;   // world, 1 / range squared
    std::span<const Vec4> spotDirection;  // world, cosine of the cone's edge
    std::span<const Vec3> spotColor;      // faded by daylight
};

class ParticleRenderer {
public:
    ~ParticleRenderer();
    bool init(GlFlavor flavor, std::string& error);
    void draw(const CameraView& view, const ParticleLighting& light);
    // One particle in front of the camera, drawn as `draw` draws them (the renderer's warm-up).
    void drawOne(const CameraView& view, const ParticleLighting& light);

private:
    // What one corner of a particle carries; the vertex shader finds which corner from its index.
    struct Corner {
        Vec4 centreSize;
        Vec4 color;
        Vec4 streak;  // the streak's length and direction, metres (0 for a round puff)
    };
    void add(const Corner& particle);
    void drawQueued(const CameraView& view, const ParticleLighting& light);
    void makeRoom();
    void setLighting(const ParticleLighting& light);

    ShaderProgram program_;

    GLint viewProjection_ = -1, cameraRight_ = -1, cameraUp_ = -1, cameraPosition_ = -1, fogColor_ = -1,
          fogDensity_ = -1, spotPosition_ = -1, spotDirection_ = -1, spotColor_ = -1, spotScatter_ = -1, shade_ = -1;
    GLuint vertexArray_ = 0, vertexBuffer_ = 0, indexBuffer_ = 0;
    std::vector<Corner> corners_;     // four a particle
    std::size_t bufferCapacity_ = 0;  // particles the GL buffers have room for
};

}  // namespace engine::gl
