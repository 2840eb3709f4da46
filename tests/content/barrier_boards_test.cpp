// A striped barrier of any size a course asks for: drawn as boards of about the model's own length
// laid along its longer side, covering the solid it is, never one model smeared along a wall.

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "content/props.h"
#include "fixtures/engine_fixture.h"
#include "platform/game_object.h"
#include "platform/render.h"
#include "platform/scene.h"

namespace {

// Each case's size goes through a file-level variable into a scene builder, the barrier is found
// by name in the loaded scene, and the boxes of its drawn meshes are compared with the solid that
// was asked for. The box starts inside out, so the first point added sets both ends. With nothing
// drawn its size stays hugely negative, which fails the length check.
struct Box {
    Vec3 min{1e9f};
    Vec3 max{-1e9f};
    void add(Vec3 p) {
        min = glm::min(min, p);
        max = glm::max(max, p);
    }
    Vec3 size() const { return max - min; }
};

// The world box of everything drawn under `object`.
Box drawnBox(const GameObject& object) {
    Box box;
    std::vector<const GameObject*> below{&object};
    while (!below.empty()) {
        const GameObject* at = below.back();
        below.pop_back();
        if (const auto* renderer = at->getComponent<MeshRenderer>()) {
            const Mesh& mesh = *renderer->mesh;
            const glm::mat4 toWorld = at->transform().localToWorld();
            for (int corner = 0; corner < 8; ++corner) {
                const Vec3 local{corner & 1 ? mesh.boundsMax.x : mesh.boundsMin.x,
                                 corner & 2 ? mesh.boundsMax.y : mesh.boundsMin.y,
                                 corner & 4 ? mesh.boundsMax.z : mesh.boundsMin.z};
                box.add(Vec3(toWorld * glm::vec4(local, 1.0f)));
            }
        }
        below.insert(below.end(), at->children().begin(), at->children().end());
    }
    return box;
}

// Carries the size into `buildBarrier`, which takes only the scene, so it must be set before
// `loadScene` runs.
Vec3 placedSize;

void buildBarrier(Scene& scene) {
    GameObject& root = scene.createObject("Root");
    placeProp(scene, root, "Barrier", PropKind::StripedBarrier, {.position = {3.0f, 0.0f, 5.0f}, .size = placedSize});
}

class BarrierBoards : public EngineFixture {};

TEST_F(BarrierBoards, ALongBarrierIsBoardsOfTheModelsLengthCoveringItsSolid) {
    constexpr float kModelLength = 2.5f;
    const struct {
        const char* what;
        Vec3 size;
    } cases[] = {
        {"its usual size", {2.5f, 1.0f, 0.3f}},
        {"a bay's side wall, along z", {1.0f, 1.6f, 12.0f}},
        {"a bay's end wall, along x", {11.0f, 1.6f, 1.0f}},
        {"a barrier across the track", {0.5f, 1.2f, 4.0f}},
        {"a short block", {0.6f, 1.0f, 1.4f}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        placedSize = c.size;
        Scene& scene = loadScene("Barrier", buildBarrier);
        const GameObject* barrier = scene.find("Barrier");
        ASSERT_NE(barrier, nullptr);
        const Box whole = drawnBox(*barrier);
        const Vec3 drawn = whole.size();
        // Axis indices into a Vec3: 2 is z, 0 is x. The 1.0 by 12.0 wall gives along 2 and across
        // 0.
        const int along = c.size.z > c.size.x ? 2 : 0;
        const int across = 2 - along;
        EXPECT_NEAR(drawn[along], c.size[along], 0.02f) << "end to end, as long as its solid";
        EXPECT_NEAR(drawn.y, c.size.y, 0.03f * c.size.y);
        EXPECT_GT(drawn[across], 0.9f * c.size[across]) << "as thick as its solid, a little more for the feet";
        EXPECT_LT(drawn[across], 1.4f * c.size[across]);
        EXPECT_NEAR((whole.min.x + whole.max.x) * 0.5f, 3.0f, 0.05f) << "where the solid stands";
        EXPECT_NEAR((whole.min.z + whole.max.z) * 0.5f, 5.0f, 0.05f);
        int boards = 0;
        for (const GameObject* board : barrier->children()) {
            const float length = drawnBox(*board).size()[along];
            // For the 12 m wall a board must measure between 1.5 and 3.5, so one stretched model
            // fails; the 1.4 block lowers the floor to 0.84.
            EXPECT_GT(length, 0.6f * std::min(kModelLength, c.size[along])) << "a board of about the model's length";
            EXPECT_LT(length, 1.4f * kModelLength);
            ++boards;
        }
        // Without children the loop above would check nothing and pass.
        EXPECT_GE(boards, 1);
    }
}

}  // namespace
