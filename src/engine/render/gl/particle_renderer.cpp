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
// Below a quarter of an 8-bit step a particle changes no pixel.
constexpr float kLeastVisibleAlpha = 0.25f / 255.0f;
// As the vertex shader draws them: a streak shorter than this (squared) is a round puff, one
// nearer the eye than kNearestStreak is faded out entirely, none is thinner than kThinnestStreak
// times its distance.
constexpr float kShortestStreak2 = 1e-8f;
constexpr float kNearestStreak = 1.5f;
constexpr float kThinnestStreak = 0.0024f;

const void* offsetOf(std::size_t bytes) { return reinterpret_cast<const void*>(bytes); }

// A streak runs along its particle's motion as seen from the viewer; a landed particle (at rest)
// and a puff have none.
Vec3 streakOf(const Particle& p, const ParticleSystem& system) {
    if (system.stretch <= 0.0f || p.velocity == Vec3(0.0f)) return Vec3(0.0f);
    return (p.velocity - system.viewerVelocity) * system.stretch;
}

// Whether a particle can put a pixel on screen: not faded out, not a streak so near the eye that
// the vertex shader fades it to nothing, and within the view.
bool shows(const Particle& p, Vec3 streak, Vec3 eye, const Frustum& frustum) {
    if (p.color.a < kLeastVisibleAlpha) return false;
    if (glm::dot(streak, streak) <= kShortestStreak2) return frustum.seesSphere(p.position, p.size * 0.7072f);
    const float distance = glm::length(p.position - eye);
    if (distance <= kNearestStreak) return false;
    const float width = std::max(p.size, distance * kThinnestStreak);
    return frustum.seesSphere(p.position, glm::length(streak) + width);
}
}  // namespace

ParticleRenderer::~ParticleRenderer() {
    if (!vertexArray_) return;  // never started: there may be no GL context
    glDeleteVertexArrays(1, &vertexArray_);
    const GLuint buffers[] = {vertexBuffer_, indexBuffer_};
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

    glGenVertexArrays(1, &vertexArray_);
    glBindVertexArray(vertexArray_);
    glGenBuffers(1, &vertexBuffer_);
    glGenBuffers(1, &indexBuffer_);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    for (GLuint i = 0; i < 3; ++i) {
        glEnableVertexAttribArray(kModelAttribute + i);
        glVertexAttribPointer(kModelAttribute + i, 4, GL_FLOAT, GL_FALSE, sizeof(Corner), offsetOf(i * sizeof(Vec4)));
    }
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
    corners_.clear();
    const ParticleWorld* world = ParticleWorld::current();
    if (!world) return;
    const Frustum frustum(view.viewProjection());
    for (const ParticleSystem* system : world->systems())
        for (const Particle& p : system->particles()) {
            const Vec3 streak = streakOf(p, *system);
            if (!shows(p, streak, view.position, frustum)) continue;
            add({Vec4(p.position, p.size), p.color, Vec4(streak, 0.0f)});
        }
    drawQueued(view, light);
}

void ParticleRenderer::drawOne(const CameraView& view, const ParticleLighting& light) {
    corners_.clear();
    add({Vec4(view.position + view.forward() * 4.0f, 1.0f), Vec4(1.0f, 1.0f, 1.0f, 0.5f), Vec4(0.0f)});
    drawQueued(view, light);
}

void ParticleRenderer::add(const Corner& particle) { corners_.insert(corners_.end(), 4, particle); }

void ParticleRenderer::drawQueued(const CameraView& view, const ParticleLighting& light) {
    if (corners_.empty()) return;
    program_.use();
    setUniform(viewProjection_, view.viewProjection());
    setUniform(cameraRight_, view.right());
    setUniform(cameraUp_, view.up());
    setUniform(cameraPosition_, view.position);
    setLighting(light);
    glBindVertexArray(vertexArray_);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    makeRoom();
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(corners_.size() * sizeof(Corner)), corners_.data());
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    const auto particles = static_cast<GLsizei>(corners_.size() / 4);
    glDrawElements(GL_TRIANGLES, particles * 6, GL_UNSIGNED_INT, nullptr);
    glDepthMask(GL_TRUE);
    glBindVertexArray(0);
}

// The buffers grow to the most particles seen and are refilled in place after that; the index
// buffer (two triangles a particle, its corners in the order the vertex shader reads them) is
// written only when they grow.
void ParticleRenderer::makeRoom() {
    const std::size_t particles = corners_.size() / 4;
    if (particles <= bufferCapacity_) return;
    bufferCapacity_ = std::max(particles, corners_.capacity() / 4);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(bufferCapacity_ * 4 * sizeof(Corner)), nullptr,
                 GL_STREAM_DRAW);
    std::vector<GLuint> indices;
    indices.reserve(bufferCapacity_ * 6);
    for (GLuint first = 0; first < bufferCapacity_ * 4; first += 4)
        indices.insert(indices.end(), {first, first + 1, first + 2, first + 2, first + 1, first + 3});
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(GLuint)), indices.data(),
                 GL_STATIC_DRAW);
}

}  // namespace engine::gl
