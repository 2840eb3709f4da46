// Models as the renderer draws them: in their own colours, far copies of one model through its
// simpler meshes and in one instanced call a material.

#include <gtest/gtest.h>

#include "engine/render/render_fixture.h"
#include "platform/game_object.h"
#include "platform/models.h"
#include "platform/scene.h"

namespace {

constexpr int kTrees = 30;

float forestDistance = 20.0f;  // scene builders are plain functions
const char* forestModel = "conifer";

// A row of trees (`forestModel`) across the view at `forestDistance` metres, and a camera
// looking at them.
void buildForest(Scene& scene) {
    const float distance = forestDistance;
    addCamera(scene, {0.0f, 4.0f, -distance}, {0.0f, 4.0f, 0.0f});
    const auto model = Models::get(forestModel);
    for (int i = 0; i < kTrees; ++i) {
        GameObject& tree = scene.createObject("Tree" + std::to_string(i));
        tree.transform().setLocalPosition({(static_cast<float>(i) - kTrees / 2.0f) * distance * 0.03f, 0.0f, 0.0f});
        Models::attach(scene, tree, *model);
    }
}

class ModelRendering : public RenderFixture {
protected:
    struct Drawn {
        std::int64_t triangles;
        std::int64_t shadowTriangles;
        int visible;
        int drawCalls;
    };
    Drawn forestAt(float distance, const char* model = "conifer") {
        forestDistance = distance;
        forestModel = model;
        loadScene(std::string("Forest") + model + std::to_string(static_cast<int>(distance)), buildForest);
        frames(1);
        draw();
        const auto& stats = presenter->stats();
        return {stats.triangles, stats.shadowTriangles, stats.visibleObjects, stats.drawCalls};
    }
};

TEST_F(ModelRendering, FarTreesDrawFewerTrianglesInFewCalls) {
    const Drawn near = forestAt(20.0f);
    const Drawn far = forestAt(400.0f);
    ASSERT_GT(near.visible, 0);
    ASSERT_GT(far.visible, 0);
    const double nearEach = static_cast<double>(near.triangles) / near.visible;
    const double farEach = static_cast<double>(far.triangles) / far.visible;
    EXPECT_LT(farEach, nearEach * 0.6) << "far trees draw a simpler mesh";
    // Thirty trees of three materials: a handful of instanced calls, not one a tree, in the
    // picture and in the sun's shadow map alike.
    EXPECT_LT(near.drawCalls, 16) << "near trees and their shadows are instanced";
    EXPECT_LT(far.drawCalls, 16) << "far trees are instanced";
}

// The shadow map's texels are a dozen centimetres wide: near broadleaf trees (whose crowns the
// simplifier can shed most of) cast from a simpler mesh than the one the eye sees.
TEST_F(ModelRendering, NearTreesCastShadowsFromSimplerMeshes) {
    const Drawn near = forestAt(20.0f, "broadleaf_tree");
    ASSERT_GT(near.shadowTriangles, 0) << "the trees cast shadows";
    EXPECT_LT(near.shadowTriangles, near.triangles * 3 / 4);
}

// The truck's model drawn in its paint: orange where the cab's side is.
TEST_F(ModelRendering, TheTruckShowsItsPaintedCab) {
    loadScene("Truck", [](Scene& scene) {
        addCamera(scene, {-9.0f, 2.5f, 1.6f}, {0.0f, 1.8f, 1.6f});  // the sunny side
        GameObject& truck = scene.createObject("Truck");
        Models::attach(scene, truck, *Models::get("truck"), "Body");
    });
    frames(1);
    draw();
    keepPicture("truck_side");
    const Pixel door = around({-1.16f, 1.6f, 1.4f});
    EXPECT_GT(door.r, door.b + 0.15f) << "orange paint";
    EXPECT_GT(door.r, 0.3f);
}

}  // namespace
