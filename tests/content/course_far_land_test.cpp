// The land beyond a course is drawn in pieces, so what lies outside the view is culled whole: the
// pieces must still meet edge to edge, leave no hole but the one under the course's own ground,
// and be bounded by what they draw.

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <utility>

#include "content/scene_list.h"
#include "fixtures/engine_fixture.h"
#include "front/LevelSelection.h"
#include "platform/game_object.h"
#include "platform/physics.h"
#include "platform/render.h"
#include "platform/scene.h"

namespace {

using Point = std::pair<long, long>;  // x and z in the far land's own frame, centimetres
using Edge = std::pair<Point, Point>;

Point pointOf(Vec3 p) { return {std::lround(p.x * 100.0f), std::lround(p.z * 100.0f)}; }

class FarLand : public EngineFixture {
protected:
    void SetUp() override {
        LevelSelection::LevelNo = 10;  // the longest cargo course
        loadScene("GamePlay", buildGamePlayScene);
        frames(1);
    }
    void TearDown() override { LevelSelection::LevelNo = 0; }
};

TEST_F(FarLand, PiecesMeetEdgeToEdgeAroundTheCourseAndAreBoundedByWhatTheyDraw) {
    const GameObject* land = scene().find("Lvl10FarLand");
    const GameObject* ground = scene().find("Lvl10Ground");
    ASSERT_NE(land, nullptr);
    ASSERT_NE(ground, nullptr);
    const auto& field = *ground->getComponent<Collider>()->geometry;
    const float halfCourseX = static_cast<float>(field.columns - 1) * field.cellSize * 0.5f;
    const float halfCourseZ = static_cast<float>(field.rows - 1) * field.cellSize * 0.5f;
    ASSERT_GT(land->children().size(), 4u) << "drawn in pieces";

    std::map<Edge, int> uses;
    float reach = 0.0f;
    for (const GameObject* piece : land->children()) {
        SCOPED_TRACE(piece->name());
        const Mesh& mesh = *piece->getComponent<MeshRenderer>()->mesh;
        std::vector<bool> used(mesh.positions.size(), false);
        for (std::size_t i = 0; i < mesh.indices.size(); i += 3)
            for (int k = 0; k < 3; ++k) {
                used[mesh.indices[i + k]] = true;
                Point a = pointOf(mesh.positions[mesh.indices[i + k]]);
                Point b = pointOf(mesh.positions[mesh.indices[i + (k + 1) % 3]]);
                if (b < a) std::swap(a, b);
                ++uses[{a, b}];
            }
        for (std::size_t v = 0; v < mesh.positions.size(); ++v) {
            const Vec3 p = mesh.positions[v];
            EXPECT_TRUE(used[v]) << "vertex " << v << " is shaded for nothing";
            EXPECT_TRUE(glm::all(glm::greaterThanEqual(p, mesh.boundsMin)) && glm::all(glm::lessThanEqual(p, mesh.boundsMax)))
                << "vertex " << v << " outside the piece's bounds: culled while in view";
            reach = std::max({reach, std::abs(p.x), std::abs(p.z)});
        }
    }
    // An edge of one triangle only is on the land's outer rim or on the rim of the hole under the
    // course; anywhere else it is a crack between pieces. No edge is shared by three.
    const long rim = std::lround(reach * 100.0f);
    auto aroundCourse = [&](Point p) {
        return std::abs(static_cast<float>(p.first)) <= (halfCourseX + 50.0f) * 100.0f &&
               std::abs(static_cast<float>(p.second)) <= (halfCourseZ + 50.0f) * 100.0f;
    };
    auto onOuterRim = [&](Point p) { return std::abs(p.first) == rim || std::abs(p.second) == rim; };
    int holeEdges = 0;
    for (const auto& [edge, count] : uses) {
        EXPECT_LE(count, 2) << "an overlap at " << edge.first.first << ", " << edge.first.second;
        if (count != 1) continue;
        const bool outer = onOuterRim(edge.first) && onOuterRim(edge.second);
        const bool hole = aroundCourse(edge.first) && aroundCourse(edge.second);
        EXPECT_TRUE(outer || hole) << "a crack at " << edge.first.first / 100 << ", " << edge.first.second / 100;
        if (hole && !outer) ++holeEdges;
    }
    EXPECT_GT(holeEdges, 0) << "the land under the course's own ground is left out";
}

}  // namespace
