// The runner's `weather night-rain`: a level with a day and night cycle jumps to its first night,
// the shower falling and the ground soaked, as it would be a couple of minutes into the level.

#include "app/game_boot.h"
#include "app/script_runner.h"
#include "engine/core/runtime.h"
#include "environment/RainWeather.h"
#include "environment/SkyController.h"
#include "platform/game_object.h"
#include "platform/scene.h"

namespace {

template <class Found>
Found* firstInScene(const Scene& scene) {
    Found* found = nullptr;
    scene.forEachObject([&](GameObject& object) {
        if (!found && object.activeInHierarchy()) found = object.getComponent<Found>();
    });
    return found;
}

}  // namespace

ScriptRunner::Result ScriptRunner::weather(const ScriptLine& line) {
    if (line.words[1] != "night-rain") return "weather takes night-rain, not " + inQuotes(line.words[1]);
    ensureScene();
    Scene& current = game_->runtime().scene();
    SkyController* sky = firstInScene<SkyController>(current);
    if (!sky) return "scene " + inQuotes(current.name()) + " has no day and night cycle (no SkyController)";
    sky->nightfall();
    runFrames(1);  // the night's shower begins
    if (RainWeather* rain = firstInScene<RainWeather>(current)) rain->soak();
    return {};
}
