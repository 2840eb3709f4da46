#pragma once
// What each kind of ground is like: one table, read by the tyres, the wheel effects and the
// scenes' materials. A collider carries its kind (Collider::surface); platform/surface_kind.h
// names them.

#include "platform/math.h"
#include "platform/render.h"
#include "platform/surface_kind.h"

// What a tyre throws up on it.
enum class SprayKind : std::uint8_t { None, Dust, Gravel, Mud, Water };
// What a tyre sounds like on it.
enum class SurfaceSound : std::uint8_t { Dirt, Gravel, Grass, Squelch, Splash, Rock, Planks, Steel, Concrete };

struct SurfaceProperties {
    const char* name;         // its material's name: "Terrain", "Mud", "Planks", ...
    Surface shading;          // how the renderer shades it
    Vec4 color;               // linear RGBA
    float glossiness;         // 0 matte to 1 mirror-like
    float grip;               // times the tyre's own grip: 1 packed dirt, 0.45 deep mud
    float wetGrip;            // times `grip` when the ground is soaked (Weather::wetness() 1); 1 for ground already wet
    float rollingResistance;  // of the weight on the wheels: 0.015 packed dirt, 0.12 deep mud
    float sinkDepth;          // metres a tyre sinks into it
    float drag;               // per second: linear drag on the truck while its wheels are in it (mud, water)
    SprayKind spray;
    SurfaceSound sound;
    bool keepsRuts;           // soft enough that the tyres leave ruts in it for the rest of the level

    // Grip on ground this wet (RenderSettings::wetness, 0 dry to 1 soaked).
    float gripWhen(float wetness) const;
};

const SurfaceProperties& surfaceProperties(SurfaceKind kind);
