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

}  // namespace engine
