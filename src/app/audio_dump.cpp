#include "app/audio_dump.h"

#include <charconv>
#include <string_view>
#include <unordered_set>

#include "platform/audio.h"
#include "platform/game_object.h"
#include "platform/scene.h"

namespace {

// The fewest digits that read back as the same float.
double shortest(float value) {
    char digits[32];
    const auto written = std::to_chars(digits, digits + sizeof digits, value);
    double read = 0.0;
    std::from_chars(digits, written.ptr, read);
    return read;
}

}  // namespace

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
