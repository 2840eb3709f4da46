#pragma once
// The scene's render settings. Each scene starts from its builder's values; a reload restores them.

#include <string>

#include "platform/math.h"

struct RenderSettings {
    bool fog = false;
    Vec3 fogColor{0.55f, 0.52f, 0.47f};
    float fogDensity = 0.012f;            // exponential fog, per metre
    std::string skybox = "Day";           // name of the sky material
    float exposure = 1.0f;                // sky material exposure, usually 0.2 to 1.3
    Vec3 lightColor{1.0f, 0.96f, 0.88f};  // sun colour, linear RGB
    float lightIntensity = 1.0f;
    Vec3 ambientColor{0.45f, 0.45f, 0.5f};
    // How wet the ground is, 0 dry to 1 soaked: rain raises it, and the ground shines with it.
    float wetness = 0.0f;
};

// The render settings of the scene being played.
RenderSettings& renderSettings();
