#pragma once
// The particle systems active in the scene, stepped together once a frame in game time. Systems
// join and leave from their component hooks; the list keeps its room, so a warm frame allocates
// nothing.

#include <vector>

class ParticleSystem;

namespace engine {

class ParticleWorld {
public:
    ParticleWorld() { systems_.reserve(64); }
    static ParticleWorld* current();
    static void setCurrent(ParticleWorld* world);

    void add(ParticleSystem& system);
    void remove(ParticleSystem& system);
    // Ages, moves and emits the particles of every active system by `gameSeconds`.
    void step(float gameSeconds);

    const std::vector<ParticleSystem*>& systems() const { return systems_; }
    int liveParticles() const;

private:
    std::vector<ParticleSystem*> systems_;
};

}  // namespace engine
