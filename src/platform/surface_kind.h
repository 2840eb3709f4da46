#pragma once
// The kinds of ground a tyre can stand on. A collider carries its kind (Collider::surface); one
// table in the engine gives each kind its look, grip, rolling resistance, sinking, spray and
// sound. Courses name the kind of each stretch and prop; tags stay what the game's rules read.

#include <cstdint>

enum class SurfaceKind : std::uint8_t {
    Firm,      // packed dirt: the default
    Gravel,    // loose stones: a little less grip, more noise
    Grass,     // meadow beside the track
    Mud,       // deep wet mud: low grip, the truck sinks and slows
    Water,     // a ford or a pond: slows, sprays
    WetRock,   // slick stone
    Wood,      // plank ramps and bridges
    Steel,     // steel ramps and decks
    Concrete,  // slabs, bays
};

inline constexpr int kSurfaceKindCount = 9;
