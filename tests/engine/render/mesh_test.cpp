// Meshes that change, headless: vertex read and replace, bounds, revisions, and a renderer's own
// copy that leaves the objects sharing the original alone.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "fixtures/engine_fixture.h"
#include "platform/game_object.h"
#include "platform/render.h"

namespace {

// One right triangle in the z = 0 plane whose bounds are already computed, spanning (0, 0, 0) to
// (1, 2, 0), so a test can tell stale bounds from fresh ones.
std::shared_ptr<Mesh> triangle() {
    auto mesh = std::make_shared<Mesh>();
    mesh->positions = {{0.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f}, {0.0f, 2.0f, 0.0f}};
    mesh->normals.assign(3, Vec3(0.0f, 0.0f, -1.0f));
    mesh->indices = {0, 1, 2};
    mesh->computeBounds();
    return mesh;
}

TEST(Mesh, ReplacingVerticesCountsAChangeAndBoundsFollowWhenComputed) {
    const std::shared_ptr<Mesh> mesh = triangle();
    EXPECT_EQ(mesh->boundsMax, Vec3(1.0f, 2.0f, 0.0f));
    const std::uint32_t before = mesh->revision;
    // A separate vector: editing it leaves the mesh alone until setVertices hands it back.
    std::vector<Vec3> vertices = mesh->vertices();
    vertices[2] = {-3.0f, 5.0f, 1.0f};
    mesh->setVertices(vertices);
    EXPECT_GT(mesh->revision, before);
    EXPECT_EQ(mesh->vertices()[2], Vec3(-3.0f, 5.0f, 1.0f));
    EXPECT_EQ(mesh->boundsMax, Vec3(1.0f, 2.0f, 0.0f)) << "bounds move only when computed";
    mesh->computeBounds();
    // The moved corner replaces (0, 2, 0), so x now runs from -3 to the second corner's 1, while y
    // and z still start at 0.
    EXPECT_EQ(mesh->boundsMin, Vec3(-3.0f, 0.0f, 0.0f));
    EXPECT_EQ(mesh->boundsMax, Vec3(1.0f, 5.0f, 1.0f));
    mesh->markChanged();
    // Exactly two: one for setVertices and one for markChanged, so computeBounds must not count as
    // a change.
    EXPECT_EQ(mesh->revision, before + 2);
}

class OwnMesh : public EngineFixture {};

TEST_F(OwnMesh, ARenderersOwnCopyChangesOnlyThatRendererAndCopiesOfItsObjectMakeTheirOwn) {
    const std::shared_ptr<Mesh> shared = triangle();
    loadScene("Meshes", [](Scene&) {});
    scene().createObject("A").addComponent<MeshRenderer>().mesh = shared;
    scene().createObject("B").addComponent<MeshRenderer>().mesh = shared;
    MeshRenderer& a = *scene().find("A")->getComponent<MeshRenderer>();
    MeshRenderer& b = *scene().find("B")->getComponent<MeshRenderer>();
    // The renderer's mesh pointer is switched to the copy, which it keeps alive; the raw pointer
    // here owns nothing.
    Mesh* own = a.ownMesh();
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(a.ownMesh(), own) << "made once";
    own->positions[0] = {9.0f, 9.0f, 9.0f};
    EXPECT_EQ(shared->positions[0], Vec3(0.0f)) << "the shared original is untouched";
    EXPECT_EQ(b.mesh, shared);
    EXPECT_EQ(a.mesh.get(), own) << "the renderer draws its own copy";

    // Instantiated after the edit above, so the new object's mesh must start from the moved corner
    // (9, 9, 9), not from the shared triangle's origin.
    GameObject& copy = scene().instantiate(*scene().find("A"));
    MeshRenderer& copied = *copy.getComponent<MeshRenderer>();
    Mesh* copiedOwn = copied.ownMesh();
    EXPECT_NE(copiedOwn, own) << "a copy of the object makes its own copy to change";
    EXPECT_EQ(copiedOwn->positions[0], Vec3(9.0f, 9.0f, 9.0f));

    MeshRenderer& empty = scene().createObject("Empty").addComponent<MeshRenderer>();
    // With no mesh assigned there is nothing to copy, so callers must be ready for null.
    EXPECT_EQ(empty.ownMesh(), nullptr);
}

}  // namespace
