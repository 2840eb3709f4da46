#include "environment/RainWeather.h"

#include <algorithm>

#include "platform/game_object.h"
#include "platform/render.h"
#include "platform/render_settings.h"
#include "platform/time.h"

bool RainWeather::raining() const {
    return std::any_of(rains.begin(), rains.end(), [](const GameObject* rain) { return rain && rain->activeInHierarchy(); });
}

namespace {
// The sky's exposure at night (SkyController's lowest) and in plain daylight (a scene's own).
constexpr float kNightExposure = 0.45f;
constexpr float kDayExposure = 1.0f;
}  // namespace

void RainWeather::start() {
    dayColors_.clear();
    for (const GameObject* rain : rains) {
        const ParticleSystem* drops = rain ? rain->getComponent<ParticleSystem>() : nullptr;
        dayColors_.push_back(drops ? drops->color : Vec4(1.0f));
    }
}

void RainWeather::shadeDrops(float exposure) {
    const float light = std::clamp((exposure - kNightExposure) / (kDayExposure - kNightExposure), 0.0f, 1.0f);
    const float shade = nightShade + (1.0f - nightShade) * light;
    for (std::size_t i = 0; i < rains.size() && i < dayColors_.size(); ++i) {
        ParticleSystem* drops = rains[i] ? rains[i]->getComponent<ParticleSystem>() : nullptr;
        if (drops) drops->color = Vec4(Vec3(dayColors_[i]) * shade, dayColors_[i].a);
    }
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
    settings.skyMaterial.setFloat("_Overcast", clouds < towards ? std::min(towards, clouds + cloudStep)
                                                                : std::max(towards, clouds - cloudStep));
    shadeDrops(settings.exposure());
}

void RainWeather::soak() {
    RenderSettings& settings = renderSettings();
    settings.wetness = 1.0f;
    settings.skyMaterial.setFloat("_Overcast", overcast);
}
