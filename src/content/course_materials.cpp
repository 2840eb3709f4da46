/*
 * Makes the courses' materials on the first call and returns that same set on later calls, so
 * pieces that use one share a single object.
 */
#include "content/course_materials.h"

#include "content/materials.h"

const CourseMaterials& courseMaterials() {
    // A local static is initialised once, even with several threads calling. Its pointers hold the
    // materials until the program exits. The named initialisers must keep the order of the
    // struct's fields.
    static const CourseMaterials materials{
        .terrain = makeMaterial("Terrain", Surface::Terrain, {0.42f, 0.33f, 0.22f, 1.0f}, 0.1f),
        .farLand = makeMaterial("FarLand", Surface::Terrain, {0.36f, 0.34f, 0.26f, 1.0f}, 0.0f),
        .bay = makeMaterial("GoalBay", Surface::Glow, {0.25f, 0.95f, 0.35f, 0.55f}, 0.0f),
        .barrier = makeMaterial("Barrier", Surface::Metal, {0.85f, 0.18f, 0.12f, 1.0f}, 0.5f),
        .water = makeMaterial("Water", Surface::Water, {0.20f, 0.28f, 0.24f, 0.8f}, 0.9f),
        .mud = makeMaterial("Mud", Surface::Mud, {0.22f, 0.16f, 0.10f, 1.0f}, 0.7f),
        .concrete = makeMaterial("Concrete", Surface::Standard, {0.55f, 0.53f, 0.50f, 1.0f}, 0.15f),
        .planks = makeMaterial("Planks", Surface::Standard, {0.50f, 0.38f, 0.25f, 1.0f}, 0.1f),
        .steel = makeMaterial("DeckSteel", Surface::Metal, {0.52f, 0.54f, 0.58f, 1.0f}, 0.4f),
    };
    return materials;
}
