/*
 * Builds a JSON object of particle systems keyed by object name in one walk over the scene.
 * Positions and colors are filled side by side, so index i in both is the same particle.
 */
#include "app/particle_dump.h"

#include <algorithm>
#include <string_view>
#include <unordered_set>

#include "app/dump_numbers.h"
#include "platform/game_object.h"
#include "platform/render.h"
#include "platform/scene.h"

nlohmann::ordered_json dumpParticles(const Scene& scene) {
    using json = nlohmann::ordered_json;
    json all = json::object();
    // Holds views, not copies, so the names must stay in place until the walk ends.
    std::unordered_set<std::string_view> seen;
    scene.forEachObject([&](GameObject& object) {
        if (object.pendingDestroy() || object.name().empty()) return;
        const ParticleSystem* system = object.getComponent<ParticleSystem>();
        // The system is tested before the name is recorded, so an object without particles does
        // not use up its name for a later one that has them.
        if (!system || !seen.insert(object.name()).second) return;
        json positions = json::array();
        json colors = json::array();
        // A system of 200 particles lists 64; "count" is not cut.
        const std::size_t shown = std::min(system->particles().size(), static_cast<std::size_t>(kMostParticlesDumped));
        for (std::size_t i = 0; i < shown; ++i) {
            positions.push_back(vec3(system->particles()[i].position));
            colors.push_back(vec4(system->particles()[i].color));
        }
        all[object.name()] = {{"playing", system->isPlaying()},
                              {"count", system->particleCount()},
                              {"startSpeed", shortest(system->startSpeed)},
                              {"startSize", shortest(system->startSize)},
                              {"stretch", shortest(system->stretch)},
                              {"viewerVelocity", vec3(system->viewerVelocity)},
                              {"color", vec4(system->color)},
                              {"positions", std::move(positions)},
                              {"colors", std::move(colors)}};
    });
    return all;
}
