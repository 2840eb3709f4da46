#pragma once
// Draws the particles the engine simulates (engine/render/particle_world.h) as soft round quads
// facing the camera, each at its own size and colour, or (ParticleSystem::stretch) as thin
// streaks along their motion (ParticleSystem::viewerVelocity). They dim at night, as the world
// does, and those in a headlight's beam are lit by it.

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
    void drawInstances(const CameraView& view, const ParticleLighting& light);

    struct Instance {
        Vec4 centreSize;
        Vec4 color;
        Vec4 streak;  // the streak's length and direction, metres (0 for a round puff)
    };
    ShaderProgram program_;
    void setLighting(const ParticleLighting& light);

    GLint viewProjection_ = -1, cameraRight_ = -1, cameraUp_ = -1, cameraPosition_ = -1, fogColor_ = -1,
          fogDensity_ = -1, spotPosition_ = -1, spotDirection_ = -1, spotColor_ = -1, spotScatter_ = -1,
          shade_ = -1;
    GLuint vertexArray_ = 0, cornerBuffer_ = 0, instanceBuffer_ = 0;
    std::vector<Instance> instances_;
    std::size_t bufferCapacity_ = 0;  // instances the GL buffer has room for
};

}  // namespace engine::gl
