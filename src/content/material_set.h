#pragma once
// The game's one set of materials made in code, shared by every scene: the ground of each surface
// kind (its look from the surface table, platform/surfaces.h), the courses' pieces and the
// truck's tyres as mud leaves them. The truck's own look comes with its model. Nothing changes
// these at run time: a behaviour that must, takes a copy.

#include <array>
#include <memory>

#include "platform/render.h"
#include "platform/surface_kind.h"

struct MaterialSet {
    // The look of ground of each kind, in SurfaceKind's order.
    std::array<std::shared_ptr<Material>, kSurfaceKindCount> grounds;
    const std::shared_ptr<Material>& ground(SurfaceKind kind) const { return grounds[static_cast<std::size_t>(kind)]; }

    // The courses: the ground kinds their pieces are made of, and the rest.
    std::shared_ptr<Material> terrain;   // firm ground
    std::shared_ptr<Material> farLand;
    std::shared_ptr<Material> bay;
    std::shared_ptr<Material> bayLines;  // worn white paint, its colours in its picture
    std::shared_ptr<Material> barrier;
    std::shared_ptr<Material> water;
    std::shared_ptr<Material> mud;
    std::shared_ptr<Material> concrete;
    std::shared_ptr<Material> planks;
    std::shared_ptr<Material> steel;
    // Decks: white, for the plates, planks or slabs their meshes lay out in vertex colours.
    std::shared_ptr<Material> steelDeck;
    std::shared_ptr<Material> plankDeck;
    std::shared_ptr<Material> concreteDeck;

    // A tyre in a mud zone, and after it for the rest of the level.
    std::shared_ptr<Material> tyreInMud;
    std::shared_ptr<Material> tyreAfterMud;
};

const MaterialSet& materialSet();
