/*
 * Turns the audio sources of a scene into one JSON object, in a single walk over the scene's
 * objects. Each object's sources are gathered, the first is filed under the plain name and the
 * rest under numbered names. The keys keep the order of the walk, since the JSON type is the
 * ordered one.
 */
#include "app/audio_dump.h"
#include "app/dump_numbers.h"

#include <string_view>
#include <string>
#include <unordered_set>
#include <vector>

#include "platform/audio.h"
#include "platform/game_object.h"
#include "platform/scene.h"

namespace {

nlohmann::ordered_json sourceEntry(const AudioSource& source) {
    // The name is wrapped in a JSON value so that both branches have one type; without a clip the
    // entry is null.
    return {{"clip", source.clip ? nlohmann::ordered_json(source.clip->name) : nullptr},
            {"playing", source.isPlaying()},
            {"time", shortest(source.time())},
            {"volume", shortest(source.volume)},
            {"pitch", shortest(source.pitch)},
            {"loop", source.loop},
            {"spatialBlend", shortest(source.spatialBlend)},
            {"minDistance", shortest(source.minDistance)},
            {"maxDistance", shortest(source.maxDistance)}};
}

}  // namespace

nlohmann::ordered_json dumpAudio(const Scene& scene) {
    nlohmann::ordered_json audio = nlohmann::ordered_json::object();
    std::unordered_set<std::string_view> seen;
    std::vector<AudioSource*> sources;
    scene.forEachObject([&](GameObject& object) {
        // A nameless object has no key to be filed under.
        if (object.pendingDestroy() || object.name().empty()) return;
        // The vector is shared by the whole walk, so the previous object's sources must go first.
        sources.clear();
        object.getComponents<AudioSource>(sources);
        // The empty test comes first: an object without sources does not claim its name, and a
        // later namesake with sources is still listed.
        if (sources.empty() || !seen.insert(object.name()).second) return;
        audio[object.name()] = sourceEntry(*sources[0]);
        for (std::size_t i = 1; i < sources.size(); ++i)
            audio[object.name() + "#" + std::to_string(i + 1)] = sourceEntry(*sources[i]);
    });
    return audio;
}
