#pragma once
// The dump's "particles": object name -> {"playing", "count", "startSpeed", "startSize", "color",
// "positions", "colors"} for the particle system of every named object (the first of a name),
// active or not. "positions" and "colors" hold the first kMostParticlesDumped live particles.

#include <nlohmann/json.hpp>

class Scene;

constexpr int kMostParticlesDumped = 64;

nlohmann::ordered_json dumpParticles(const Scene& scene);
