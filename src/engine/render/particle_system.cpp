// Particle systems simulated by the engine: what the renderer draws and the dump shows.

#include <algorithm>

#include "engine/render/particle_world.h"
#include "platform/game_object.h"
#include "platform/physics.h"
#include "platform/random.h"
#include "platform/render.h"

namespace {
constexpr float kGrowth = 0.4f;      // a particle ends 1.4x its start size
constexpr float kRestHeight = 0.02f;  // landed particles sit this far above the ground, metres
constexpr float kGroundRay = 200.0f;  // metres searched below a new particle for its ground

Vec3 randomUnitCube() { return Vec3(Random::value(), Random::value(), Random::value()) * 2.0f - 1.0f; }
}  // namespace

bool ParticleSystem::hasRoom() const {
    // The pool's room is its reservation: a system never grows its vector once warm.
    return particles_.size() < std::min(particles_.capacity(), static_cast<std::size_t>(std::max(maxParticles, 0)));
}

void ParticleSystem::makeRoom() { particles_.reserve(static_cast<std::size_t>(std::max(maxParticles, 0))); }

void ParticleSystem::onActivated() {
    makeRoom();
    if (engine::ParticleWorld* world = engine::ParticleWorld::current()) world->add(*this);
    if (playOnAwake) play();
}

void ParticleSystem::onDeactivated() {
    if (engine::ParticleWorld* world = engine::ParticleWorld::current()) world->remove(*this);
    playing_ = false;
    particles_.clear();
    owed_ = 0.0f;
}

void ParticleSystem::play() {
    if (!playing_) playedFor_ = 0.0f;
    playing_ = true;
}

void ParticleSystem::stop() {
    playing_ = false;
    owed_ = 0.0f;
}

void ParticleSystem::emit(int count) {
    for (int i = 0; i < count && hasRoom(); ++i) spawn();
}

void ParticleSystem::clear() { particles_.clear(); }

void ParticleSystem::spawn() {
    const Transform& at = transform();
    const Vec3 origin = at.position() + at.rotation() * (randomUnitCube() * emitBox * 0.5f);
    const Vec3 jitter = randomUnitCube();
    const Vec3 direction = glm::normalize(at.forward() + jitter * spread * 1.5f + Vec3(0.0f, 1e-4f, 0.0f));
    Particle p;
    p.position = origin;
    p.velocity = direction * startSpeed * (0.7f + 0.6f * Random::value());
    p.color = color;
    p.size = startSize;
    p.lifetime = lifetime * (0.7f + 0.3f * Random::value());
    if (collidesWithGround) {
        Physics::RaycastHit hit;
        if (Physics::raycast(origin + Vec3(0.0f, 0.5f, 0.0f), {0.0f, -1.0f, 0.0f}, kGroundRay, hit))
            p.groundY = hit.point.y + kRestHeight;
    }
    particles_.push_back(p);
}

void ParticleSystem::simulate(float seconds) {
    const float fall = -9.81f * gravity * seconds;
    // One pass: the living move up over the dead, in their order, so the pool never reallocates.
    const std::size_t count = particles_.size();
    std::size_t kept = 0;
    for (std::size_t i = 0; i < count; ++i) {
        Particle& p = particles_[i];  // a dead one is left behind and overwritten
        p.age += seconds;
        if (p.age >= p.lifetime) continue;
        p.velocity.y += fall;
        p.position += p.velocity * seconds;
        if (p.position.y < p.groundY) {  // landed: it stays where it fell
            p.position.y = p.groundY;
            p.velocity = Vec3(0.0f);
        }
        const float life = std::min(p.age / std::max(p.lifetime, 1e-3f), 1.0f);
        p.color = Vec4(Vec3(color), color.a * (1.0f - life));
        p.size = startSize * (1.0f + kGrowth * life);
        if (kept != i) particles_[kept] = p;
        ++kept;
    }
    particles_.resize(kept);

    if (!playing_) return;
    playedFor_ += seconds;
    if (!looping && playedFor_ >= duration) {
        stop();
        return;
    }
    owed_ += emissionRate * seconds;
    while (owed_ >= 1.0f && hasRoom()) {
        owed_ -= 1.0f;
        spawn();
    }
    owed_ = std::min(owed_, 1.0f);
}
