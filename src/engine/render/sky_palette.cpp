/*
 * Finds a palette by name, then bends it by exposure and overcast. An unknown name still gets a
 * sky, mixed from two named ones by its hash. Below the named exposure the palette passes through
 * the twilight skies towards night, above it only the brightness rises, and the storm sky is
 * blended in last so that it can be dimmed to match the result.
 */
#include "engine/render/sky_palette.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdint>

namespace engine {
namespace {

struct NamedSky {
    std::string_view name;
    SkyPalette palette;
};

// Day for the menus and cargo and parking levels; the rest for stunts and weather.
constexpr std::array<NamedSky, 8> kSkies{{
    {"day", {{0.22f, 0.45f, 0.85f}, {0.70f, 0.82f, 0.95f}, {0.42f, 0.40f, 0.34f}, {1.0f, 0.95f, 0.82f}, 0.30f, 0.6f}},
    {"sunset", {{0.20f, 0.22f, 0.48f}, {0.98f, 0.55f, 0.25f}, {0.35f, 0.22f, 0.16f}, {1.0f, 0.62f, 0.30f}, 0.35f, 1.0f}},
    {"dusk", {{0.08f, 0.08f, 0.24f}, {0.62f, 0.36f, 0.45f}, {0.18f, 0.14f, 0.16f}, {0.95f, 0.55f, 0.45f}, 0.20f, 0.8f}},
    {"night", {{0.01f, 0.02f, 0.06f}, {0.08f, 0.12f, 0.22f}, {0.04f, 0.05f, 0.07f}, {0.75f, 0.80f, 0.95f}, 0.15f, 0.3f}},
    {"overcast", {{0.46f, 0.50f, 0.55f}, {0.72f, 0.74f, 0.75f}, {0.38f, 0.37f, 0.35f}, {0.95f, 0.95f, 0.92f}, 0.85f, 0.0f}},
    {"storm", {{0.16f, 0.18f, 0.22f}, {0.40f, 0.43f, 0.45f}, {0.20f, 0.20f, 0.20f}, {0.80f, 0.82f, 0.85f}, 1.0f, 0.0f}},
    {"dawn", {{0.30f, 0.45f, 0.75f}, {0.98f, 0.80f, 0.62f}, {0.40f, 0.34f, 0.30f}, {1.0f, 0.85f, 0.65f}, 0.25f, 0.9f}},
    {"desert", {{0.25f, 0.50f, 0.90f}, {0.95f, 0.85f, 0.65f}, {0.62f, 0.50f, 0.35f}, {1.0f, 0.97f, 0.85f}, 0.05f, 0.7f}},
}};

// Ignores case. The casts to unsigned char matter because std::tolower is undefined for negative
// values.
bool sameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

// Hashes the lower-cased letters, so spellings that differ only in case get the same made-up sky,
// in step with sameName().
std::uint32_t nameHash(std::string_view name) {
    std::uint32_t hash = 2166136261u;  // FNV-1a
    for (const char c : name) hash = (hash ^ static_cast<unsigned char>(std::tolower(static_cast<unsigned char>(c)))) * 16777619u;
    return hash;
}

// A sky between two named ones, chosen by the name, so distinct unknown names look distinct.
SkyPalette madeFrom(std::string_view name) {
    // A hash of 1000 gives index 0 (day), then 125 % 8 = 5 (storm), and a mix of 3 / 100 = 0.03.
    // Both indices may be equal, which gives that named sky unchanged.
    const std::uint32_t hash = nameHash(name);
    const SkyPalette& a = kSkies[hash % kSkies.size()].palette;
    const SkyPalette& b = kSkies[(hash / 8u) % kSkies.size()].palette;
    const float t = static_cast<float>((hash >> 8) % 100u) / 100.0f;
    return {glm::mix(a.zenith, b.zenith, t), glm::mix(a.horizon, b.horizon, t), glm::mix(a.ground, b.ground, t),
            glm::mix(a.sun, b.sun, t),       glm::mix(a.cloudCover, b.cloudCover, t), glm::mix(a.sunSize, b.sunSize, t)};
}

// A `t` of 0 gives `a` and 1 gives `b`.
SkyPalette blend(const SkyPalette& a, const SkyPalette& b, float t) {
    return {glm::mix(a.zenith, b.zenith, t), glm::mix(a.horizon, b.horizon, t), glm::mix(a.ground, b.ground, t),
            glm::mix(a.sun, b.sun, t),       glm::mix(a.cloudCover, b.cloudCover, t), glm::mix(a.sunSize, b.sunSize, t)};
}

// Where the day turns to night as the exposure falls: exposure, and the sky it shows there.
struct TwilightKey {
    float exposure;
    std::string_view sky;
};
constexpr float kNamedSkyExposure = 1.0f;
constexpr float kNightExposure = 0.45f;
constexpr float kNoonExposure = 1.74f;
// Exposures must fall from key to key and start below kNamedSkyExposure: skyLook() takes the first
// key at or below the exposure and divides by the gap to the one before.
constexpr std::array<TwilightKey, 3> kTwilight{{{0.8f, "sunset"}, {0.62f, "dusk"}, {kNightExposure, "night"}}};

}  // namespace

SkyPalette skyPalette(std::string_view name) {
    for (const NamedSky& sky : kSkies)
        if (sameName(sky.name, name)) return sky.palette;
    return madeFrom(name);
}

SkyLook skyLook(std::string_view name, float exposure, float overcast) {
    SkyLook look{skyPalette(name), 1.0f};
    if (exposure >= kNamedSkyExposure) {
        // Brighter towards noon, a quarter more at most, so a bright day is not washed out.
        const float noon = std::min((exposure - kNamedSkyExposure) / (kNoonExposure - kNamedSkyExposure), 1.0f);
        // An exposure of 1.37 is halfway to noon and gives a brightness of 1.125.
        look.brightness = 1.0f + 0.25f * noon;
    } else {
        // `upper` and `above` hold the brighter end of the current interval, which starts at the
        // named sky itself.
        float upper = kNamedSkyExposure;
        SkyPalette above = look.palette;
        for (const TwilightKey& key : kTwilight) {
            const SkyPalette below = skyPalette(key.sky);
            if (exposure >= key.exposure) {
                // At 0.71, between dusk at 0.62 and sunset at 0.8, the mix is 0.09 / 0.18 = 0.5.
                // At a key's own exposure its sky shows unmixed, so the palette does not jump
                // between intervals.
                look.palette = blend(below, above, (exposure - key.exposure) / (upper - key.exposure));
                break;
            }
            // Kept in case no key matches: below the last one the loop ends with the night
            // palette.
            look.palette = below;
            above = below;
            upper = key.exposure;
        }
        // Past night only the brightness falls, from 1 at 0.45 to 0.5 at 0.225 and to 0 at zero or
        // less.
        if (exposure < kNightExposure) look.brightness = std::max(exposure, 0.0f) / kNightExposure;
    }
    const float cloud = std::clamp(overcast, 0.0f, 1.0f);
    if (cloud > 0.0f) {
        SkyPalette storm = skyPalette("storm");
        // Storm clouds at night are dark too: the storm sky takes the palette's light.
        const float light = glm::length(look.palette.horizon) / glm::length(skyPalette("day").horizon);
        // With the night palette the factor is about 0.18. The sun's colour, its size and the
        // cloud cover are not scaled.
        storm.zenith *= light;
        storm.horizon *= light;
        storm.ground *= light;
        // Full overcast replaces the palette with the dimmed storm; the brightness set above stays
        // as it is.
        look.palette = blend(look.palette, storm, cloud);
    }
    return look;
}

}  // namespace engine
