#pragma once
// The dump's "audio": object name -> {"clip", "playing", "time", "volume", "pitch", "loop",
// "spatialBlend", "minDistance", "maxDistance"} for the audio sources of every named object (the
// first object of a name), active or not. An object's second and later sources are listed as
// "name#2", "name#3" and so on. "clip" is the clip's name or null; "time" is seconds into the clip.

#include <nlohmann/json.hpp>

class Scene;

nlohmann::ordered_json dumpAudio(const Scene& scene);
