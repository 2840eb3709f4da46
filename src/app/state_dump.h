#pragma once
// The runner's `dump`: the game's state as one JSON object.
//
//   scene, buildIndex, frame, timeScale, controlMode
//   statics   the cross-scene statics of the game's classes, one entry per level controller
//             with its outcome flags {"iscompleted", "isFailed"}
//   prefs     key -> {"int": N} or {"text": "..."}
//   objects   name -> active in the hierarchy (the first object of a name, in creation order)
//   tagged    tag -> [{"name", "pos", "active"}] for every tag but "Untagged"
//   ui        object name -> {"fill": x} for filled images, {"text": "..."} for texts
//   truck     {"name", "pos", "euler", "speedKmh", "drag", "wheels": [{"name", "rpm", "grounded"}]} of
//             the first object tagged "Player", or null
//   render    {"fog", "skybox", "exposure", "light"}
//   ads       the ad wrapper's calls since the previous dump, in order
//   audio     object name -> what its audio source plays (app/audio_dump.h)
//   particles object name -> its particle system's emitter and live particles (app/particle_dump.h)
//
// Positions and angles are [x, y, z] in metres and degrees; floats are written with the fewest
// digits that read back as the same 32-bit value. Keys keep the order above.

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {
class Runtime;
}

// Needs a loaded scene.
nlohmann::ordered_json dumpState(engine::Runtime& runtime, const std::vector<std::string>& adsCalls);

// The game's statics (the "statics" entry).
nlohmann::ordered_json dumpStatics();
