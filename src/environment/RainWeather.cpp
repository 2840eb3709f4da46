/*
 * Eases two shared render settings, the wetness and the sky material's _Overcast, towards their
 * rain or dry values on each update. The direction depends on whether at least one listed object
 * is active. soak() writes the rain values at once, and update() carries on from there.
 */
#include "environment/RainWeather.h"

#include <algorithm>

#include "platform/game_object.h"
#include "platform/render.h"
#include "platform/render_settings.h"
#include "platform/time.h"

bool RainWeather::raining() const {
    // Null entries are skipped, and an empty list counts as dry.
    return std::any_of(rains.begin(), rains.end(), [](const GameObject* rain) { return rain && rain->activeInHierarchy(); });
}

void RainWeather::update() {
    RenderSettings& settings = renderSettings();
    const float seconds = Time::deltaTime();
    const bool wet = raining();
    const float change = wet ? seconds / soakSeconds : -seconds / drySeconds;
    settings.wetness = std::clamp(settings.wetness + change, 0.0f, 1.0f);
    const float clouds = settings.skyMaterial.getFloat("_Overcast");
    const float towards = wet ? overcast : 0.0f;
    const float cloudStep = seconds / (wet ? soakSeconds * 0.5f : drySeconds * 0.5f);
    // min and max stop the step at its target. With the defaults, 0 to 0.85 takes 0.85 * 12.5,
    // about 10.6 s.
    settings.skyMaterial.setFloat("_Overcast", clouds < towards ? std::min(towards, clouds + cloudStep)
                                                                : std::max(towards, clouds - cloudStep));
}

void RainWeather::soak() {
    RenderSettings& settings = renderSettings();
    settings.wetness = 1.0f;
    settings.skyMaterial.setFloat("_Overcast", overcast);
}
