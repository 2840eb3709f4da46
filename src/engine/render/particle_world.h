#pragma once
// The particle systems active in the scene, stepped together once a frame in game time. Systems
// join and leave from their component hooks; the list keeps its room, and every system a scene
// is built with has its pool made at load (the rain's, switched on at dusk, too), so a warm frame
// allocates nothing.

#include <vector>

class ParticleSystem;
class Scene;

namespace engine {

class ParticleWorld {
public:
    ParticleWorld() { systems_.reserve(64); }
    static ParticleWorld* current();
    static void setCurrent(ParticleWorld* world);

    void add(ParticleSystem& system);
    void remove(ParticleSystem& system);
    // Makes the pool of every particle system in the scene, active or not.
    static void makeRoom(const Scene& scene);
    // Ages, moves and emits the particles of every active system by `gameSeconds`.
    void step(float gameSeconds);

    const std::vector<ParticleSystem*>& systems() const { return systems_; }
    int liveParticles() const;

private:
    std::vector<ParticleSystem*> systems_;
};

}  // namespace engine
