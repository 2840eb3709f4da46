/*
 * Holds plain pointers to the active particle systems and steps them in the order they joined. It
 * owns none of them, so a system has to be removed before it is destroyed.
 */
#include "engine/render/particle_world.h"

#include <algorithm>
#include <vector>

#include "platform/game_object.h"
#include "platform/render.h"
#include "platform/scene.h"

namespace engine {
namespace {
// Null until setCurrent() is called, so callers test it before use.
ParticleWorld* currentWorld = nullptr;
}  // namespace

ParticleWorld* ParticleWorld::current() { return currentWorld; }
void ParticleWorld::setCurrent(ParticleWorld* world) { currentWorld = world; }

void ParticleWorld::add(ParticleSystem& system) {
    // A system listed twice would be stepped twice a frame and age at double speed.
    if (std::find(systems_.begin(), systems_.end(), &system) == systems_.end()) systems_.push_back(&system);
}

void ParticleWorld::remove(ParticleSystem& system) { std::erase(systems_, &system); }

void ParticleWorld::makeRoom(const Scene& scene) {
    std::vector<ParticleSystem*> found;
    scene.forEachObject([&](GameObject& object) {
        found.clear();
        object.getComponents<ParticleSystem>(found);
        for (ParticleSystem* system : found) system->makeRoom();
    });
}

void ParticleWorld::step(float gameSeconds) {
    // The list must not change during this loop, since adding or removing would invalidate its
    // iterators.
    for (ParticleSystem* system : systems_) system->simulate(gameSeconds);
}

int ParticleWorld::liveParticles() const {
    int count = 0;
    for (const ParticleSystem* system : systems_) count += system->particleCount();
    return count;
}

}  // namespace engine
