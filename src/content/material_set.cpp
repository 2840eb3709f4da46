#include "content/material_set.h"

#include "content/materials.h"
#include "platform/models.h"
#include "platform/surfaces.h"

namespace {

// The far land fades into the haze by distance whatever the height fog says: half gone at
// about 600 m, so land 300 m below a stunt deck reads as far off, not as hills beside it.
constexpr float kFarLandHaze = 1.0f / 900.0f;

MaterialSet makeSet() {
    MaterialSet set;
    for (int kind = 0; kind < kSurfaceKindCount; ++kind) {
        const SurfaceProperties& surface = surfaceProperties(static_cast<SurfaceKind>(kind));
        set.grounds[static_cast<std::size_t>(kind)] =
            makeMaterial(surface.name, surface.shading, surface.color, surface.glossiness);
    }
    set.terrain = set.ground(SurfaceKind::Firm);
    set.water = set.ground(SurfaceKind::Water);
    set.mud = set.ground(SurfaceKind::Mud);
    set.concrete = set.ground(SurfaceKind::Concrete);
    set.concrete->baseColorTexture = Models::texture("textures/model_concrete.png");
    set.planks = set.ground(SurfaceKind::Wood);
    set.steel = set.ground(SurfaceKind::Steel);
    set.steelDeck = makeMaterial("SteelDeck", Surface::Metal, Vec4(1.0f), 0.45f);
    set.steelDeck->baseColorTexture = Models::texture("textures/model_tread_plate.png");
    set.plankDeck = makeMaterial("PlankDeck", Surface::Standard, Vec4(1.0f), 0.1f);
    set.plankDeck->baseColorTexture = Models::texture("textures/model_wood.png");
    set.concreteDeck = makeMaterial("ConcreteDeck", Surface::Standard, Vec4(1.0f), 0.15f);
    set.concreteDeck->baseColorTexture = Models::texture("textures/model_concrete.png");
    set.farLand = makeMaterial("FarLand", Surface::Terrain, {0.36f, 0.34f, 0.26f, 1.0f}, 0.0f);
    set.farLand->setFloat("_Haze", kFarLandHaze);
    // Unlit: any brighter, it outshines the sunlit ground round it by day.
    set.bay = makeMaterial("GoalBay", Surface::Glow, {0.16f, 0.58f, 0.24f, 0.36f}, 0.0f);
    set.bayLines = makeMaterial("BayLines", Surface::Standard, Vec4(1.0f), 0.3f);
    set.bayLines->baseColorTexture = Models::texture("textures/model_worn_line_paint.png");
    set.barrier = makeMaterial("Barrier", Surface::Metal, {0.85f, 0.18f, 0.12f, 1.0f}, 0.5f);
    set.tyreInMud = makeMaterial("TyreMud", Surface::Mud, {0.20f, 0.14f, 0.09f, 1.0f}, 0.6f);
    set.tyreAfterMud = makeMaterial("TyreNormalMud", Surface::Rubber, {0.17f, 0.13f, 0.09f, 1.0f}, 0.25f);
    return set;
}

}  // namespace

const MaterialSet& materialSet() {
    static const MaterialSet set = makeSet();
    return set;
}
