#pragma once
// The dump's "audio": object name -> {"clip", "playing", "time", "volume", "pitch", "loop",
// "spatialBlend", "minDistance", "maxDistance"} for the audio source of every named object (the first of a name), active or not.
// "clip" is the clip's name or null; "time" is seconds into the clip.

#include <nlohmann/json.hpp>

class Scene;

nlohmann::ordered_json dumpAudio(const Scene& scene);
