// Base colour textures as the renderer draws them: the picture multiplied by the material's
// colour; a picture that cannot be used is one engine error and a plainly wrong check, never a
// crash or a silently plain surface.

#include <gtest/gtest.h>

#include "engine/files/asset_sources.h"
#include "engine/render/render_fixture.h"
#include "platform/game_object.h"
#include "platform/scene.h"

namespace {

std::shared_ptr<Material> paintedWith(const std::string& file, Vec4 color = Vec4(1.0f)) {
    auto material = testMaterial(Surface::Standard, color);
    material->baseColorTexture = std::make_shared<const Texture>(Texture{file});
    return material;
}

std::shared_ptr<Material> shownMaterial;  // scene builders are plain functions

// A wall facing the camera, in full sun, filling the middle of the picture.
void buildWall(Scene& scene) {
    addCamera(scene, {0.0f, 1.5f, -4.0f}, {0.0f, 1.5f, 0.0f});
    addMeshObject(scene, "Wall", testBox({4.0f, 3.0f, 0.2f}), shownMaterial, {0.0f, 1.5f, 0.0f});
}

class ModelTextureRendering : public RenderFixture {
protected:
    void drawWall(const std::shared_ptr<Material>& material, const std::string& name) {
        shownMaterial = material;
        loadScene(name, buildWall);
        frames(1);
        draw();
        keepPicture(name);
    }
    // How many pixels of the wall's middle are mostly red, and how many nearly white.
    std::pair<int, int> redAndWhite() const {
        int red = 0, white = 0;
        for (int y = kHeight / 2 - 30; y < kHeight / 2 + 30; y += 2)
            for (int x = kWidth / 2 - 60; x < kWidth / 2 + 60; x += 2) {
                const Pixel p = at(x, y);
                if (p.r > 0.35f && p.r > 2.0f * p.g && p.r > 2.0f * p.b) ++red;
                if (p.g > 0.6f && std::abs(p.r - p.g) < 0.12f) ++white;
            }
        return {red, white};
    }
};

TEST_F(ModelTextureRendering, APictureShowsItsColoursTimesTheMaterials) {
    drawWall(paintedWith("textures/model_stripes.png"), "stripes_white");
    const auto [red, white] = redAndWhite();
    EXPECT_GT(red, 100) << "the red stripes show";
    EXPECT_GT(white, 100) << "and the white ones";
    EXPECT_TRUE(runtime.log().errors().empty());

    drawWall(paintedWith("textures/model_stripes.png", {0.2f, 0.9f, 0.2f, 1.0f}), "stripes_green");
    const auto [redUnderGreen, whiteUnderGreen] = redAndWhite();
    EXPECT_EQ(redUnderGreen, 0) << "a green material turns the red stripes dark";
    EXPECT_EQ(whiteUnderGreen, 0) << "and the white ones green";
    const Pixel middle = mean(kWidth / 2 - 40, kHeight / 2 - 20, kWidth / 2 + 40, kHeight / 2 + 20);
    EXPECT_GT(middle.g, middle.r + 0.1f);
}

TEST_F(ModelTextureRendering, AMissingOrDamagedPictureIsOneErrorAndACheck) {
    // A package holding one picture cut short after its signature.
    std::vector<std::unique_ptr<engine::AssetSource>> sources;
    const std::string cut("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16);
    sources.push_back(engine::bundleAssets("test", {{"textures/cut.png", Assets::Bytes(cut.begin(), cut.end())}}));
    engine::setAssetSources(std::move(sources));
    struct DefaultSourcesAfter {
        ~DefaultSourcesAfter() { engine::useDefaultAssetSources(); }
    } restore;
    const struct {
        const char* what;
        std::string file;
    } cases[] = {
        {"missing", "textures/no_such_picture.png"},
        {"damaged", "textures/cut.png"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        runtime.log().clear();
        drawWall(paintedWith(c.file), std::string("wall_") + c.what);
        ASSERT_EQ(runtime.log().errors().size(), 1u);
        EXPECT_NE(runtime.log().errors().front().find(c.file), std::string::npos) << runtime.log().errors().front();
        int magenta = 0, black = 0;
        for (int x = kWidth / 2 - 60; x < kWidth / 2 + 60; x += 2) {
            const Pixel p = at(x, kHeight / 2);
            if (p.r > 0.4f && p.b > 0.4f && p.g < 0.2f) ++magenta;
            if (p.brightness() < 0.08f) ++black;
        }
        EXPECT_GT(magenta, 5) << "the stand-in check shows";
        EXPECT_GT(black, 5);
        frames(1);
        draw();
        EXPECT_EQ(runtime.log().errors().size(), 1u) << "named once, not every frame";
    }
}

}  // namespace
