#include "engine/render/gl/particle_renderer.h"

#include "engine/render/camera_view.h"
#include "engine/render/particle_world.h"
#include "platform/render.h"

#include <algorithm>

#include <glm/gtc/type_ptr.hpp>

namespace engine::gl {
namespace {
// A drop or a puff of spray in a headlight's beam sends this much of the beam's light to the eye.
constexpr float kSpotScatter = 0.25f;
// Spray, mud and rain at night, of their brightness by day: what the sky's light leaves of them.
constexpr float kNightShade = 0.5f;

const void* offsetOf(std::size_t bytes) { return reinterpret_cast<const void*>(bytes); }

// A streak runs along its particle's motion as seen from the viewer; a landed particle (at rest)
// and a puff have none.
Vec3 streakOf(const Particle& p, const ParticleSystem& system) {
    if (system.stretch <= 0.0f || p.velocity == Vec3(0.0f)) return Vec3(0.0f);
    return (p.velocity - system.viewerVelocity) * system.stretch;
}
}  // namespace

ParticleRenderer::~ParticleRenderer() {
    if (!vertexArray_) return;  // never started: there may be no GL context
    glDeleteVertexArrays(1, &vertexArray_);
    const GLuint buffers[] = {cornerBuffer_, instanceBuffer_};
    glDeleteBuffers(2, buffers);
}

bool ParticleRenderer::init(GlFlavor flavor, std::string& error) {
    if (!program_.build(kParticleShader, flavor, error)) return false;
    viewProjection_ = program_.uniform("uViewProjection");
    cameraRight_ = program_.uniform("uCameraRight");
    cameraUp_ = program_.uniform("uCameraUp");
    cameraPosition_ = program_.uniform("uCameraPosition");
    fogColor_ = program_.uniform("uFogColor");
    fogDensity_ = program_.uniform("uFogDensity");
    spotPosition_ = program_.uniform("uSpotPosition");
    spotDirection_ = program_.uniform("uSpotDirection");
    spotColor_ = program_.uniform("uSpotColor");
    spotScatter_ = program_.uniform("uSpotScatter");
    shade_ = program_.uniform("uShade");

    const float corners[] = {-0.5f, -0.5f, 0.5f, -0.5f, 0.5f, 0.5f, -0.5f, -0.5f, 0.5f, 0.5f, -0.5f, 0.5f};
    glGenVertexArrays(1, &vertexArray_);
    glBindVertexArray(vertexArray_);
    glGenBuffers(1, &cornerBuffer_);
    glBindBuffer(GL_ARRAY_BUFFER, cornerBuffer_);
    glBufferData(GL_ARRAY_BUFFER, sizeof(corners), corners, GL_STATIC_DRAW);
    glEnableVertexAttribArray(kPositionAttribute);
    glVertexAttribPointer(kPositionAttribute, 2, GL_FLOAT, GL_FALSE, 2 * sizeof(float), nullptr);
    glGenBuffers(1, &instanceBuffer_);
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    glEnableVertexAttribArray(kModelAttribute);
    glVertexAttribPointer(kModelAttribute, 4, GL_FLOAT, GL_FALSE, sizeof(Instance), offsetOf(0));
    glVertexAttribDivisor(kModelAttribute, 1);
    glEnableVertexAttribArray(kModelAttribute + 1);
    glVertexAttribPointer(kModelAttribute + 1, 4, GL_FLOAT, GL_FALSE, sizeof(Instance), offsetOf(sizeof(Vec4)));
    glVertexAttribDivisor(kModelAttribute + 1, 1);
    glEnableVertexAttribArray(kModelAttribute + 2);
    glVertexAttribPointer(kModelAttribute + 2, 4, GL_FLOAT, GL_FALSE, sizeof(Instance), offsetOf(2 * sizeof(Vec4)));
    glVertexAttribDivisor(kModelAttribute + 2, 1);
    glBindVertexArray(0);
    return true;
}

void ParticleRenderer::setLighting(const ParticleLighting& light) {
    setUniform(fogColor_, light.fogColor);
    setUniform(fogDensity_, light.fogDensity);
    setUniform(shade_, 1.0f + (kNightShade - 1.0f) * std::clamp(light.night, 0.0f, 1.0f));
    const bool lit = light.spots > 0 && light.spotColor.size() >= SpotLight::kMostSpotLights &&
                     light.spotPosition.size() >= SpotLight::kMostSpotLights &&
                     light.spotDirection.size() >= SpotLight::kMostSpotLights;
    setUniform(spotScatter_, lit ? kSpotScatter : 0.0f);
    if (!lit) return;
    glUniform4fv(spotPosition_, SpotLight::kMostSpotLights, glm::value_ptr(light.spotPosition[0]));
    glUniform4fv(spotDirection_, SpotLight::kMostSpotLights, glm::value_ptr(light.spotDirection[0]));
    glUniform3fv(spotColor_, SpotLight::kMostSpotLights, glm::value_ptr(light.spotColor[0]));
}

void ParticleRenderer::draw(const CameraView& view, const ParticleLighting& light) {
    instances_.clear();
    const ParticleWorld* world = ParticleWorld::current();
    if (!world) return;
    for (const ParticleSystem* system : world->systems())
        for (const Particle& p : system->particles())
            instances_.push_back({Vec4(p.position, p.size), p.color, Vec4(streakOf(p, *system), 0.0f)});
    drawInstances(view, light);
}

void ParticleRenderer::drawOne(const CameraView& view, const ParticleLighting& light) {
    instances_.clear();
    instances_.push_back({Vec4(view.position + view.forward() * 4.0f, 1.0f), Vec4(1.0f, 1.0f, 1.0f, 0.5f), Vec4(0.0f)});
    drawInstances(view, light);
}

void ParticleRenderer::drawInstances(const CameraView& view, const ParticleLighting& light) {
    if (instances_.empty()) return;
    program_.use();
    setUniform(viewProjection_, view.viewProjection());
    setUniform(cameraRight_, view.right());
    setUniform(cameraUp_, view.up());
    setUniform(cameraPosition_, view.position);
    setLighting(light);
    glBindVertexArray(vertexArray_);
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    // The buffer grows to the most particles seen and is refilled in place after that.
    if (instances_.size() > bufferCapacity_) {
        bufferCapacity_ = instances_.capacity();
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(bufferCapacity_ * sizeof(Instance)), nullptr,
                     GL_STREAM_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(instances_.size() * sizeof(Instance)),
                    instances_.data());
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glDrawArraysInstanced(GL_TRIANGLES, 0, 6, static_cast<GLsizei>(instances_.size()));
    glDepthMask(GL_TRUE);
    glBindVertexArray(0);
}

}  // namespace engine::gl
