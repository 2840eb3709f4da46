// A cargo level drawn at half its render scale (as --render-scale auto does on a slow GPU), or with
// the cheaper lighting a software rasteriser takes, shows the same things where they were: the
// truck, the sky, the track and the ground.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "content/scene_list.h"
#include "engine/render/render_fixture.h"
#include "front/LevelSelection.h"
#include "platform/game_object.h"
#include "platform/scene.h"
#include "play/GamePlay.h"

namespace {

void markerScene(Scene& scene) { scene.createObject("Marker"); }

float difference(const Pixel& a, const Pixel& b) {
    return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
}

class RenderScalePicture : public RenderFixture {
protected:
    static constexpr int kCells = 8;  // across and down

    void SetUp() override {
        RenderFixture::SetUp();
        if (IsSkipped()) return;
        GamePlay::iscompleted = false;
        GamePlay::isFailed = false;
        for (const char* other : {"MainMenu", "ModeSelection", "LevelSelection"}) addScene(other, markerScene);
        LevelSelection::LevelNo = 1;
        loadScene("GamePlay", buildGamePlayScene);
        runFor(1.0);
    }
    // The picture as a grid of mean colours.
    std::vector<Pixel> cells() const {
        std::vector<Pixel> out;
        for (int y = 0; y < kCells; ++y)
            for (int x = 0; x < kCells; ++x)
                out.push_back(mean(x * kWidth / kCells, y * kHeight / kCells, (x + 1) * kWidth / kCells,
                                   (y + 1) * kHeight / kCells));
        return out;
    }
    Vec3 truckBody() {
        const GameObject* truck = scene().findWithTag("Player");
        EXPECT_NE(truck, nullptr);
        return truck ? truck->transform().position() + Vec3(0.0f, 1.6f, 0.0f) : Vec3(0.0f);
    }
    // What the picture shows where: the truck, the sky, the ground under the truck, the grid.
    struct Seen {
        Pixel truck, sky, track;
        std::vector<Pixel> cells;
    };
    Seen seen() {
        return {around(truckBody(), 2), mean(0, 0, kWidth, kHeight / 8),
                mean(kWidth / 2 - 10, kHeight - 12, kWidth / 2 + 10, kHeight - 4), cells()};
    }
    void expectSeenAsBefore(const Seen& before) {
        const Seen now = seen();
        EXPECT_LT(difference(now.truck, before.truck), 0.15f) << "the truck where it was";
        EXPECT_LT(difference(now.sky, before.sky), 0.06f) << "the sky where it was";
        EXPECT_LT(difference(now.track, before.track), 0.12f) << "the ground under the truck";
        int alike = 0;
        for (std::size_t i = 0; i < before.cells.size(); ++i)
            alike += difference(now.cells[i], before.cells[i]) < 0.1f ? 1 : 0;
        EXPECT_GE(alike, static_cast<int>(before.cells.size()) * 9 / 10)
            << "nearly every part of the picture looks as it did";
    }
};

TEST_F(RenderScalePicture, HalfScaleShowsTheTruckSkyAndTrackWhereFullScaleDoes) {
    presenter->setRenderScale(1.0f);
    draw();
    keepPicture("render-scale-full");
    const Seen full = seen();

    presenter->setRenderScale(0.5f);
    draw();
    keepPicture("render-scale-half");
    expectSeenAsBefore(full);
}

// The tier a software rasteriser takes (light per vertex, one ground texture a pixel) shows what the per-pixel light does, where it does.
TEST_F(RenderScalePicture, VertexLightShowsTheTruckSkyAndTrackWherePixelLightDoes) {
    presenter->setShaderTier(engine::gl::ShaderTier::PerPixel);
    draw();
    keepPicture("light-per-pixel");
    const Seen perPixel = seen();
    const std::vector<unsigned char> perPixelPicture = pixels;

    presenter->setShaderTier(engine::gl::ShaderTier::VertexLight);
    draw();
    keepPicture("light-per-vertex");
    expectSeenAsBefore(perPixel);
    EXPECT_GT(differingPixels(perPixelPicture, pixels), kWidth * kHeight / 20) << "the programs were built anew";
}

}  // namespace
