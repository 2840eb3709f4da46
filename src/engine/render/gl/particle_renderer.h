#pragma once
// Simulates and draws the scene's particle systems: each playing system emits soft round quads
// from its object along its forward, which fall with gravity and fade over their lifetime. The
// game never reads particles back, so they live here, with the renderer.

#include <cstdint>
#include <unordered_map>
#include <vector>

#include <epoxy/gl.h>

#include "engine/render/gl/gl_flavor.h"
#include "engine/render/gl/shader_program.h"
#include "platform/math.h"

class Scene;
class ParticleSystem;

namespace engine {
struct CameraView;
}

namespace engine::gl {

class ParticleRenderer {
public:
    static constexpr int kMaxPerSystem = 256;

    ~ParticleRenderer();
    bool init(GlFlavor flavor, std::string& error);
    void simulate(const Scene& scene, float seconds);
    void draw(const CameraView& view, Vec3 fogColor, float fogDensity);
    void clear() { emitters_.clear(); }
    int liveParticles() const;

private:
    struct Particle {
        Vec3 position;
        Vec3 velocity;
        float age;
        float lifetime;
    };
    struct Emitter {
        std::vector<Particle> particles;
        float owed = 0.0f;  // particles due but not yet emitted
        std::uint64_t seenFrame = 0;
        Vec4 color{1.0f};
        float size = 0.2f;
    };
    struct Instance {
        Vec4 centreSize;
        Vec4 color;
    };
    void advance(Emitter& emitter, const ParticleSystem& system, float seconds);
    float random01();

    ShaderProgram program_;
    GLint viewProjection_ = -1, cameraRight_ = -1, cameraUp_ = -1, cameraPosition_ = -1, fogColor_ = -1,
          fogDensity_ = -1;
    GLuint vertexArray_ = 0, cornerBuffer_ = 0, instanceBuffer_ = 0;
    std::unordered_map<const ParticleSystem*, Emitter> emitters_;
    std::vector<Instance> instances_;
    std::uint64_t frame_ = 0;
    std::uint32_t randomState_ = 0x9e3779b9u;
};

}  // namespace engine::gl
