// A mud zone's patch: it stays inside the zone's footprint (the mud the truck feels), fills most
// of it, faces up, and its rim sinks into the ground so no box edge shows; the same zone gets the
// same ragged outline every load, and zones side by side differ.

#include <gtest/gtest.h>

#include <cmath>

#include "content/mud_patch.h"

namespace {

float coveredArea(const Mesh& mesh, float atLeastHeight) {
    float area = 0.0f;
    for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        const Vec3 a = mesh.positions[mesh.indices[i]], b = mesh.positions[mesh.indices[i + 1]],
                   c = mesh.positions[mesh.indices[i + 2]];
        if (std::min({a.y, b.y, c.y}) >= atLeastHeight) area += glm::cross(b - a, c - a).y * 0.5f;
    }
    return area;
}

TEST(MudPatch, FillsItsFootprintFacingUpItsRimInTheGround) {
    const struct {
        const char* what;
        Vec2 size;
    } cases[] = {{"mud zone", {9.0f, 8.0f}}, {"mud pit", {5.0f, 8.0f}}, {"drag strip", {9.0f, 3.0f}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto mesh = mudPatchMesh(c.size, 0.07f, "Piece4Mud");
        for (std::size_t i = 0; i + 2 < mesh->indices.size(); i += 3) {
            const Vec3 a = mesh->positions[mesh->indices[i]], b = mesh->positions[mesh->indices[i + 1]],
                       c3 = mesh->positions[mesh->indices[i + 2]];
            EXPECT_GT(glm::cross(b - a, c3 - a).y, 0.0f) << "counter-clockwise seen from above";
        }
        EXPECT_GE(mesh->boundsMin.x, -c.size.x * 0.5f);
        EXPECT_LE(mesh->boundsMax.x, c.size.x * 0.5f);
        EXPECT_GE(mesh->boundsMin.z, -c.size.y * 0.5f);
        EXPECT_LE(mesh->boundsMax.z, c.size.y * 0.5f);
        EXPECT_FLOAT_EQ(mesh->boundsMax.y, 0.07f);
        EXPECT_FLOAT_EQ(mesh->boundsMin.y, 0.07f - kMudRimSink) << "the rim sinks below the ground";
        const float footprint = c.size.x * c.size.y;
        EXPECT_GT(coveredArea(*mesh, -1.0f), footprint * 0.8f) << "the patch fills most of its zone";
        EXPECT_GT(coveredArea(*mesh, 0.07f), footprint * 0.55f) << "most of it is the flat top";
    }
}

TEST(MudPatch, ItsOutlineIsTheZonesOwn) {
    const auto first = mudPatchMesh({9.0f, 8.0f}, 0.07f, "Piece4Mud");
    EXPECT_EQ(mudPatchMesh({9.0f, 8.0f}, 0.07f, "Piece4Mud")->positions, first->positions);
    EXPECT_NE(mudPatchMesh({9.0f, 8.0f}, 0.07f, "Piece5Mud")->positions, first->positions);
}

}  // namespace
