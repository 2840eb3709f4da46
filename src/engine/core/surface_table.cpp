#include <array>
#include <cassert>

#include "platform/surfaces.h"

namespace {

// In SurfaceKind's order. Grip multiplies the tyre's own; rolling resistance is of the weight on
// the wheels; drag is per second of linear drag on the truck while its wheels are in it.
constexpr std::array<SurfaceProperties, kSurfaceKindCount> kSurfaces{{
    //  name        shading            colour                          gloss grip  wet   roll   sink   drag  spray              sound          ruts
    {"Terrain", Surface::Terrain, {0.42f, 0.33f, 0.22f, 1.0f}, 0.10f, 1.00f, 0.72f, 0.015f, 0.00f, 0.0f, SprayKind::Dust, SurfaceSound::Dirt, false},
    {"Gravel", Surface::Standard, {0.46f, 0.42f, 0.36f, 1.0f}, 0.10f, 0.90f, 0.85f, 0.020f, 0.01f, 0.0f, SprayKind::Gravel, SurfaceSound::Gravel, false},
    {"Grass", Surface::Standard, {0.30f, 0.42f, 0.18f, 1.0f}, 0.15f, 0.80f, 0.65f, 0.035f, 0.01f, 0.0f, SprayKind::Dust, SurfaceSound::Grass, false},
    {"Mud", Surface::Mud, {0.22f, 0.16f, 0.10f, 1.0f}, 0.70f, 0.55f, 1.00f, 0.060f, 0.05f, 0.0f, SprayKind::Mud, SurfaceSound::Squelch, true},
    {"Water", Surface::Water, {0.20f, 0.28f, 0.24f, 0.8f}, 0.90f, 0.70f, 1.00f, 0.030f, 0.02f, 0.06f, SprayKind::Water, SurfaceSound::Splash, false},
    {"WetRock", Surface::Standard, {0.40f, 0.39f, 0.37f, 1.0f}, 0.60f, 0.75f, 0.80f, 0.012f, 0.00f, 0.0f, SprayKind::None, SurfaceSound::Rock, false},
    {"Planks", Surface::Standard, {0.50f, 0.38f, 0.25f, 1.0f}, 0.10f, 0.90f, 0.70f, 0.015f, 0.00f, 0.0f, SprayKind::None, SurfaceSound::Planks, false},
    {"DeckSteel", Surface::Metal, {0.52f, 0.54f, 0.58f, 1.0f}, 0.40f, 0.80f, 0.60f, 0.012f, 0.00f, 0.0f, SprayKind::None, SurfaceSound::Steel, false},
    {"Concrete", Surface::Standard, {0.55f, 0.53f, 0.50f, 1.0f}, 0.15f, 1.05f, 0.80f, 0.012f, 0.00f, 0.0f, SprayKind::Dust, SurfaceSound::Concrete, false},
}};

}  // namespace

const SurfaceProperties& surfaceProperties(SurfaceKind kind) {
    const auto index = static_cast<std::size_t>(kind);
    assert(index < kSurfaces.size());
    return kSurfaces[index];
}

float SurfaceProperties::gripWhen(float wetness) const { return grip * glm::mix(1.0f, wetGrip, glm::clamp(wetness, 0.0f, 1.0f)); }
