#pragma once
// Draws the particles the engine simulates (engine/render/particle_world.h) as soft round quads
// facing the camera, each at its own size and colour, or (ParticleSystem::stretch) as thin
// streaks along their motion.

#include <vector>

#include <epoxy/gl.h>

#include "engine/render/gl/gl_flavor.h"
#include "engine/render/gl/shader_program.h"
#include "platform/math.h"

namespace engine {
struct CameraView;
}

namespace engine::gl {

class ParticleRenderer {
public:
    ~ParticleRenderer();
    bool init(GlFlavor flavor, std::string& error);
    void draw(const CameraView& view, Vec3 fogColor, float fogDensity);

private:
    struct Instance {
        Vec4 centreSize;
        Vec4 color;
        Vec4 streak;  // the streak's length and direction, metres (0 for a round puff)
    };
    ShaderProgram program_;
    GLint viewProjection_ = -1, cameraRight_ = -1, cameraUp_ = -1, cameraPosition_ = -1, fogColor_ = -1,
          fogDensity_ = -1;
    GLuint vertexArray_ = 0, cornerBuffer_ = 0, instanceBuffer_ = 0;
    std::vector<Instance> instances_;
    std::size_t bufferCapacity_ = 0;  // instances the GL buffer has room for
};

}  // namespace engine::gl
