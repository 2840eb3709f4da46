#pragma once
// The scene's render settings. Each scene starts from its builder's values; a reload restores them.

#include <string>

#include "platform/math.h"
#include "platform/render.h"

struct RenderSettings {
    RenderSettings();

    bool fog = false;
    Vec3 fogColor{0.55f, 0.52f, 0.47f};
    float fogDensity = 0.012f;            // exponential fog, per metre
    std::string skybox = "Day";           // the sky's look by name: "Day", "Sunset", "Dusk", "Overcast", ...
    // The scene's sky material. Its float "_Exposure" (1 when the scene starts) moves the sky
    // continuously: 1 and above the named sky (brighter up to 1.74, a cycle's noon), down through
    // sunset (0.8) and dusk (0.62) to night at 0.45, darker still below. "_Overcast" (0 to 1)
    // clouds it over towards a storm.
    Material skyMaterial;
    Vec3 lightColor{1.0f, 0.96f, 0.88f};  // sun colour, linear RGB
    float lightIntensity = 1.0f;
    Vec3 ambientColor{0.45f, 0.45f, 0.5f};
    // How wet the ground is, 0 dry to 1 soaked: rain raises it, and the ground shines with it.
    float wetness = 0.0f;

    float exposure() const { return skyMaterial.getFloat("_Exposure"); }
    void setExposure(float value) { skyMaterial.setFloat("_Exposure", value); }
};

// The render settings of the scene being played.
RenderSettings& renderSettings();
