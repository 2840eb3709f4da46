#include "engine/render/particle_world.h"

#include <algorithm>

#include "platform/render.h"

namespace engine {
namespace {
ParticleWorld* currentWorld = nullptr;
}  // namespace

ParticleWorld* ParticleWorld::current() { return currentWorld; }
void ParticleWorld::setCurrent(ParticleWorld* world) { currentWorld = world; }

void ParticleWorld::add(ParticleSystem& system) {
    if (std::find(systems_.begin(), systems_.end(), &system) == systems_.end()) systems_.push_back(&system);
}

void ParticleWorld::remove(ParticleSystem& system) { std::erase(systems_, &system); }

void ParticleWorld::step(float gameSeconds) {
    for (ParticleSystem* system : systems_) system->simulate(gameSeconds);
}

int ParticleWorld::liveParticles() const {
    int count = 0;
    for (const ParticleSystem* system : systems_) count += system->particleCount();
    return count;
}

}  // namespace engine
