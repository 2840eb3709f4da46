#include "engine/render/gl/particle_renderer.h"

#include <algorithm>
#include <cmath>

#include "engine/render/camera_view.h"
#include "platform/game_object.h"
#include "platform/render.h"
#include "platform/scene.h"

namespace engine::gl {
namespace {
constexpr float kGravity = 9.81f;  // m/s², times each system's gravity multiple
const void* offsetOf(std::size_t bytes) { return reinterpret_cast<const void*>(bytes); }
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
    glBindVertexArray(0);
    return true;
}

float ParticleRenderer::random01() {
    randomState_ ^= randomState_ << 13;
    randomState_ ^= randomState_ >> 17;
    randomState_ ^= randomState_ << 5;
    return static_cast<float>(randomState_ & 0xffffffu) / 16777216.0f;
}

void ParticleRenderer::simulate(const Scene& scene, float seconds) {
    ++frame_;
    scene.forEachObject([&](GameObject& object) {
        if (object.pendingDestroy() || !object.activeInHierarchy()) return;
        const ParticleSystem* system = object.getComponent<ParticleSystem>();
        if (!system) return;
        Emitter& emitter = emitters_[system];
        if (emitter.particles.capacity() == 0) emitter.particles.reserve(kMaxPerSystem);
        emitter.seenFrame = frame_;
        advance(emitter, *system, seconds);
    });
    std::erase_if(emitters_, [this](const auto& entry) { return entry.second.seenFrame != frame_; });
}

void ParticleRenderer::advance(Emitter& emitter, const ParticleSystem& system, float seconds) {
    emitter.color = system.color;
    emitter.size = system.size;
    for (Particle& p : emitter.particles) {
        p.age += seconds;
        p.velocity.y -= kGravity * system.gravity * seconds;
        p.position += p.velocity * seconds;
    }
    std::erase_if(emitter.particles, [](const Particle& p) { return p.age >= p.lifetime; });
    if (!system.isPlaying()) {
        emitter.owed = 0.0f;
        return;
    }
    emitter.owed += system.emissionRate * seconds;
    const Transform& transform = system.gameObject().transform();
    const Vec3 origin = transform.position();
    const Vec3 forward = transform.forward();
    while (emitter.owed >= 1.0f && emitter.particles.size() < static_cast<std::size_t>(kMaxPerSystem)) {
        emitter.owed -= 1.0f;
        const Vec3 jitter = Vec3(random01(), random01(), random01()) * 2.0f - 1.0f;
        const Vec3 direction = glm::normalize(forward + jitter * system.spread * 1.5f + Vec3(0.0f, 1e-4f, 0.0f));
        const float speed = system.startSpeed * (0.7f + 0.6f * random01());
        emitter.particles.push_back({origin, direction * speed, 0.0f, system.lifetime * (0.7f + 0.3f * random01())});
    }
    emitter.owed = std::min(emitter.owed, 1.0f);
}

int ParticleRenderer::liveParticles() const {
    int count = 0;
    for (const auto& [system, emitter] : emitters_) count += static_cast<int>(emitter.particles.size());
    return count;
}

void ParticleRenderer::draw(const CameraView& view, Vec3 fogColor, float fogDensity) {
    instances_.clear();
    for (const auto& [system, emitter] : emitters_)
        for (const Particle& p : emitter.particles) {
            const float fade = 1.0f - p.age / p.lifetime;
            instances_.push_back({Vec4(p.position, emitter.size * (0.6f + 0.8f * (1.0f - fade))),
                                  Vec4(Vec3(emitter.color), emitter.color.a * fade)});
        }
    if (instances_.empty()) return;
    program_.use();
    setUniform(viewProjection_, view.viewProjection());
    setUniform(cameraRight_, view.right());
    setUniform(cameraUp_, view.up());
    setUniform(cameraPosition_, view.position);
    setUniform(fogColor_, fogColor);
    setUniform(fogDensity_, fogDensity);
    glBindVertexArray(vertexArray_);
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances_.size() * sizeof(Instance)), instances_.data(),
                 GL_STREAM_DRAW);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glDrawArraysInstanced(GL_TRIANGLES, 0, 6, static_cast<GLsizei>(instances_.size()));
    glDepthMask(GL_TRUE);
    glBindVertexArray(0);
}

}  // namespace engine::gl
