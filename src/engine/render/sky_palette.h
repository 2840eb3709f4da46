#pragma once
// The skies the renderer knows by name (RenderSettings::skybox): colours of the zenith, the
// horizon and the sun, and how cloudy it is. Any other name gets a sky of its own, made from it.

#include <string_view>

#include "platform/math.h"

namespace engine {

struct SkyPalette {
    Vec3 zenith;        // colour straight up at exposure 1
    Vec3 horizon;       // colour at the horizon
    Vec3 ground;        // below the horizon, seen from a hill
    Vec3 sun;           // colour of the sun's disc and glow
    float cloudCover;   // 0 clear to 1 overcast
    float sunSize;      // 0 no visible sun to 1 large disc
};

// The palette for a sky name; names compare without regard to case.
SkyPalette skyPalette(std::string_view name);

// The sky as drawn: the named palette moved by the sky material's exposure and overcast, and how
// bright it is drawn.
struct SkyLook {
    SkyPalette palette;
    float brightness;  // multiplies the palette's colours
};
// Exposure 1 and above is the named sky, brighter up to 1.74; below 1 it blends continuously
// through sunset (0.8) and dusk (0.62) to night (0.45), then only darkens. Overcast 0 to 1
// blends towards the storm sky.
SkyLook skyLook(std::string_view name, float exposure, float overcast);

}  // namespace engine
