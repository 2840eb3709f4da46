// Every particle that can show is drawn, each where it is: as the pools grow past what the GL
// buffers had room for, and when a big puff or a long streak reaches into the view from outside.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/render/render_fixture.h"
#include "platform/game_object.h"
#include "platform/render.h"
#include "platform/scene.h"

namespace {

constexpr Vec4 kYellow{1.0f, 1.0f, 0.1f, 1.0f};
const Vec3 kEye{0.0f, 0.0f, -8.0f};

float yellowness(const Pixel& p) { return p.r + p.g - 2.0f * p.b; }

// A 9 x 7 grid of emitters a metre apart across the view, 8 m ahead of the camera.
constexpr int kColumns = 9, kRows = 7;
Vec3 gridPoint(int i) { return {static_cast<float>(i % kColumns - 4), static_cast<float>(i / kColumns - 3), 0.0f}; }

void buildGrid(Scene& scene) {
    addCamera(scene, kEye, {0.0f, 0.0f, 0.0f});
    for (int i = 0; i < kColumns * kRows; ++i)
        addStillEmitter(scene, "Puff" + std::to_string(i), gridPoint(i), 0.4f, kYellow);
}

class ParticleDrawing : public RenderFixture {
protected:
    void loadGrid() {
        loadScene("Grid", buildGrid);
        for (int i = 0; i < kColumns * kRows; ++i)
            grid_.push_back({gridPoint(i), scene().find("Puff" + std::to_string(i))->getComponent<ParticleSystem>()});
    }
    struct Spot {
        Vec3 at;
        ParticleSystem* system;
    };
    std::vector<Spot> grid_;
};

TEST_F(ParticleDrawing, EveryParticleIsDrawnWhereItIsAsThePoolsGrow) {
    loadGrid();
    frames(1);
    draw();
    const float sky = yellowness(around(grid_[0].at, 1));

    for (std::size_t i = 0; i < 2; ++i) grid_[i].system->emit(1);
    frames(1);
    draw();
    EXPECT_GT(yellowness(around(grid_[0].at, 1)), sky + 0.5f);
    EXPECT_GT(yellowness(around(grid_[1].at, 1)), sky + 0.5f);
    EXPECT_LT(yellowness(around(grid_[2].at, 1)), sky + 0.1f) << "no puff where none was emitted";

    // Thirty times as many as the first frame drawn: the buffers grow, and each puff keeps its
    // own corners, so the gaps between neighbours stay sky.
    for (std::size_t i = 2; i < grid_.size(); ++i) grid_[i].system->emit(1);
    frames(1);
    draw();
    keepPicture("particle-grid");
    for (const Spot& spot : grid_) {
        EXPECT_GT(yellowness(around(spot.at, 1)), sky + 0.5f) << "a puff at " << spot.at.x << ", " << spot.at.y;
        EXPECT_LT(yellowness(around(spot.at + Vec3(0.5f, 0.5f, 0.0f), 1)), sky + 0.1f)
            << "sky between the puffs at " << spot.at.x << ", " << spot.at.y;
    }
}

// Particles whose centres lie outside the view but whose quads reach into it.
struct ReachingIn {
    const char* name;
    Vec3 centre;
    float size;
    float fallSpeed;  // m/s; above 0 the particle falls and is drawn as a streak behind it
    Vec2 shows;       // where on the picture it must show, 0 to 1 from the top-left
};

class ParticlesReachingIn : public RenderFixture, public ::testing::WithParamInterface<ReachingIn> {};

TEST_P(ParticlesReachingIn, AreDrawnWhereTheyReach) {
    const ReachingIn& c = GetParam();
    loadScene("Edge", [](Scene& scene) { addCamera(scene, kEye, {0.0f, 0.0f, 0.0f}); });
    ParticleSystem* system = &addStillEmitter(scene(), "Reaching", c.centre, c.size, kYellow);
    if (c.fallSpeed > 0.0f) {
        system->transform().setEulerAngles({90.0f, 0.0f, 0.0f});  // forward points down
        system->startSpeed = c.fallSpeed;
        system->stretch = 0.1f;
    }
    const glm::ivec2 shows{std::min(static_cast<int>(c.shows.x * kWidth), kWidth - 1),
                           std::min(static_cast<int>(c.shows.y * kHeight), kHeight - 1)};
    frames(1);
    draw();
    const float before = yellowness(at(shows.x, shows.y));
    system->emit(1);
    frames(1);
    draw();
    keepPicture(std::string("particle-") + c.name);
    const glm::ivec2 centre = project(system->particles().front().position);
    EXPECT_TRUE(centre.x < 0 || centre.x >= kWidth || centre.y < 0 || centre.y >= kHeight)
        << "the centre lies outside the view, at " << centre.x << ", " << centre.y;
    EXPECT_GT(yellowness(at(shows.x, shows.y)), before + 0.3f) << "drawn at the picture's edge";
}

// The view is 16.4 m wide and 9.2 m high where the particles are (60 degrees up and down).
INSTANTIATE_TEST_SUITE_P(
    Table, ParticlesReachingIn,
    ::testing::Values(ReachingIn{"puff-beside-left", {-9.0f, 0.0f, 0.0f}, 3.0f, 0.0f, {0.0f, 0.5f}},
                      ReachingIn{"puff-beside-right", {9.0f, 0.0f, 0.0f}, 3.0f, 0.0f, {1.0f, 0.5f}},
                      ReachingIn{"streak-below", {0.0f, -4.9f, 0.0f}, 0.3f, 10.0f, {0.5f, 1.0f}}),
    [](const ::testing::TestParamInfo<ReachingIn>& row) {
        std::string name = row.param.name;
        for (char& ch : name)
            if (ch == '-') ch = '_';
        return name;
    });

}  // namespace
