#include "app/audio_dump.h"
#include "app/dump_numbers.h"

#include <string_view>
#include <unordered_set>

#include "platform/audio.h"
#include "platform/game_object.h"
#include "platform/scene.h"

nlohmann::ordered_json dumpAudio(const Scene& scene) {
    nlohmann::ordered_json audio = nlohmann::ordered_json::object();
    std::unordered_set<std::string_view> seen;
    scene.forEachObject([&](GameObject& object) {
        if (object.pendingDestroy() || object.name().empty()) return;
        const AudioSource* source = object.getComponent<AudioSource>();
        if (!source || !seen.insert(object.name()).second) return;
        audio[object.name()] = {{"clip", source->clip ? nlohmann::ordered_json(source->clip->name) : nullptr},
                                {"playing", source->isPlaying()},
                                {"time", shortest(source->time())},
                                {"volume", shortest(source->volume)},
                                {"pitch", shortest(source->pitch)},
                                {"loop", source->loop},
                                {"spatialBlend", shortest(source->spatialBlend)},
                                {"minDistance", shortest(source->minDistance)},
                                {"maxDistance", shortest(source->maxDistance)}};
    });
    return audio;
}
