#pragma once
// What the renderer draws once before any level, where the player does not see it: a small
// two-sided quad and, for each kind of surface, one opaque and one translucent material. A
// software GL (llvmpipe) builds a program's machine code for each state it is drawn in at its
// first draw there; drawn once with these, every program a level uses is ready for its first frame.

#include <array>
#include <memory>

#include "platform/render.h"

namespace engine::gl {

inline constexpr int kSurfaceKindCount = static_cast<int>(Surface::Glass) + 1;

struct WarmUpFixture {
    std::shared_ptr<const Mesh> quad;  // one metre square in the x-y plane, facing both ways
    std::array<Material, kSurfaceKindCount> opaque;
    std::array<Material, kSurfaceKindCount> translucent;  // half transparent
    // The same two with a base colour picture: `picture`, which names no file.
    std::array<Material, kSurfaceKindCount> pictured;
    std::array<Material, kSurfaceKindCount> picturedTranslucent;
    std::shared_ptr<const Texture> picture;

    static WarmUpFixture make();
};

}  // namespace engine::gl
