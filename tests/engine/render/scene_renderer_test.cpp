// The renderer draws what players expect: sky above the horizon, textured terrain below it, a
// glowing goal bay, murky water and dark mud, fog and the sun's colour, and four distinct skies.

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/camera_view.h"
#include "engine/render/render_fixture.h"
#include "platform/ads_manager.h"
#include "platform/game_object.h"
#include "platform/render_settings.h"
#include "platform/scene.h"
#include "platform/ui.h"

namespace {

const Vec3 kGoal{-7.0f, 1.5f, 2.0f};
const Vec3 kPond{0.0f, 0.1f, -6.0f};
const Vec3 kMud{7.0f, 0.1f, 2.0f};
const Vec3 kGrass{-2.0f, 0.0f, 8.0f};  // bare ground between the pieces
const Vec3 kFarHills{0.0f, 0.0f, 280.0f};

// A camera above a flat valley with hills far off, looking across it to the horizon; a goal bay,
// a pond and a mud patch in front of it.
void buildLookout(Scene& scene) {
    addCamera(scene, {0.0f, 6.0f, -20.0f}, {0.0f, 2.0f, 10.0f});
    addMeshObject(scene, "Terrain", testGround(800.0f, 80, 12.0f, 60.0f), testMaterial(Surface::Terrain, Vec4(1.0f)),
                  {0.0f, 0.0f, 0.0f});
    addMeshObject(scene, "Goal", testBox({5.0f, 3.0f, 5.0f}), testMaterial(Surface::Glow, {0.3f, 1.0f, 0.35f, 0.8f}),
                  kGoal);
    addMeshObject(scene, "Pond", testBox({6.0f, 0.2f, 6.0f}), testMaterial(Surface::Water, {0.2f, 0.28f, 0.24f, 0.8f}),
                  kPond);
    addMeshObject(scene, "Mud", testBox({5.0f, 0.2f, 5.0f}), testMaterial(Surface::Mud, {0.22f, 0.16f, 0.10f, 1.0f}),
                  kMud);
}

class SceneRendering : public RenderFixture {
protected:
    void lookout() {
        loadScene("Lookout", buildLookout);
        frames(1);
    }
    RenderSettings& settings() { return scene().renderSettings(); }
    Pixel sky() const { return mean(0, 0, kWidth, 12); }
};

TEST_F(SceneRendering, SkyAboveTerrainAndEachPieceLooksLikeWhatItIs) {
    lookout();
    draw();
    keepPicture("lookout");
    const Pixel top = sky();
    EXPECT_GT(top.b, top.r + 0.1f) << "a day sky is blue";
    const Pixel ground = around(kGrass);
    EXPECT_GT(ground.g, ground.b) << "the valley floor is grass or earth, not sky";
    EXPECT_LT(ground.brightness(), top.brightness());
    const Pixel goal = around(kGoal);
    EXPECT_GT(goal.g, goal.r + 0.15f) << "the goal bay glows green";
    EXPECT_GT(goal.brightness(), ground.brightness());
    const Pixel mud = around(kMud);
    EXPECT_LT(mud.brightness(), ground.brightness()) << "wet mud is darker than the ground around it";
    EXPECT_GT(mud.r, mud.b) << "and brown";
    const Pixel pond = around(kPond);
    EXPECT_LT(pond.brightness(), top.brightness()) << "murky water, not a mirror of the sky";
    EXPECT_GT(pond.g + pond.b, 2.0f * pond.r) << "green-grey water";
}

TEST_F(SceneRendering, AtALowerRenderScaleTheSceneStillFillsTheWindow) {
    lookout();
    presenter->setRenderScale(0.5f);
    draw();
    keepPicture("lookout-half-scale");
    EXPECT_GT(sky().b, sky().r + 0.1f);
    EXPECT_GT(around(kGrass).g, around(kGrass).b);
    EXPECT_GT(around(kGoal).g, around(kGoal).r + 0.15f) << "pieces land where they do at full scale";
    const Pixel bottomRight = mean(kWidth - 8, kHeight - 8, kWidth, kHeight);
    EXPECT_GT(bottomRight.brightness(), 0.05f) << "the scaled picture reaches the window's corner";
}

TEST_F(SceneRendering, TheFourStuntSkiesAreTellApart) {
    lookout();
    const std::array<const char*, 4> names{"Day", "Sunset", "Overcast", "Dusk"};
    std::array<Pixel, 4> skies{};
    for (std::size_t i = 0; i < names.size(); ++i) {
        settings().skybox = names[i];
        draw();
        keepPicture(std::string("sky-") + names[i]);
        skies[i] = sky();
    }
    for (std::size_t a = 0; a < skies.size(); ++a)
        for (std::size_t b = a + 1; b < skies.size(); ++b) {
            const float difference = std::abs(skies[a].r - skies[b].r) + std::abs(skies[a].g - skies[b].g) +
                                     std::abs(skies[a].b - skies[b].b);
            EXPECT_GT(difference, 0.12f) << names[a] << " and " << names[b] << " look alike";
        }
}

TEST_F(SceneRendering, ExposureFogAndTheSunsColourChangeThePicture) {
    lookout();
    draw();
    const Pixel brightSky = sky();
    const Pixel whiteLitGround = around(kGrass);
    const Pixel clearHills = around(kFarHills);

    settings().setExposure(0.4f);
    draw();
    EXPECT_LT(sky().brightness(), brightSky.brightness() * 0.7f) << "a lower _Exposure darkens the sky";
    settings().setExposure(1.0f);

    settings().lightColor = {1.0f, 0.35f, 0.25f};
    draw();
    const Pixel redLitGround = around(kGrass);
    EXPECT_GT(redLitGround.r / redLitGround.g, whiteLitGround.r / whiteLitGround.g + 0.2f) << "a red sun reddens the ground";
    settings().lightColor = RenderSettings{}.lightColor;

    settings().fog = true;
    settings().fogColor = {0.8f, 0.8f, 0.8f};
    settings().fogDensity = 0.02f;
    draw();
    keepPicture("fog");
    const Pixel foggyHills = around(kFarHills);
    EXPECT_GT(foggyHills.brightness(), clearHills.brightness() + 0.1f) << "far hills fade into the fog's colour";
    EXPECT_LT(std::abs(foggyHills.r - foggyHills.b), 0.08f) << "grey fog";
}

// The world is not shaded under an opaque banner; everywhere else it is drawn exactly as it is
// without one.
TEST_F(SceneRendering, ABannerHidesOnlyWhatItCovers) {
    lookout();
    draw();
    const std::vector<unsigned char> withoutBanner = pixels;
    AdsManager::instance().showAdMobRectangleBannerBottomLeft();
    draw();
    keepPicture("lookout-banner");
    ASSERT_EQ(presenter->ads().slots().size(), 1u);
    const ScreenRect banner = presenter->ads().slots()[0].rect;

    constexpr int kEdge = 3;  // the banner's anti-aliased frame
    const glm::ivec2 low = glm::ivec2(glm::floor(banner.min)) - kEdge;
    const glm::ivec2 high = glm::ivec2(glm::ceil(banner.max)) + kEdge;
    int changed = 0;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            const bool nearBanner = x >= low.x && x <= high.x && y >= low.y && y <= high.y;
            if (nearBanner) continue;
            const std::size_t i = static_cast<std::size_t>(((kHeight - 1 - y) * kWidth + x) * 4);
            for (std::size_t c = 0; c < 3; ++c)
                if (std::abs(pixels[i + c] - withoutBanner[i + c]) > 2) {
                    ++changed;
                    break;
                }
        }
    EXPECT_EQ(changed, 0) << "pixels away from the banner changed when it was shown";

    const int x0 = static_cast<int>(banner.centre().x);
    const Pixel band = mean(x0, low.y + 2 * kEdge, high.x - 2 * kEdge, low.y + 2 * kEdge + 4);
    EXPECT_GT(band.b, band.r + 0.2f) << "the banner's own blue, not the world, fills its top band";
}

// Below the horizon the sky is one colour, whether a pixel was drawn by the sky or left at the colour
// the frame was cleared to: no seam where the sky's cells stop.
TEST_F(SceneRendering, BelowTheHorizonTheSkyIsOneColourWithoutSeams) {
    loadScene("Void", [](Scene& scene) { addCamera(scene, {0.0f, 50.0f, 0.0f}, {0.0f, 30.0f, 60.0f}); });
    frames(1);
    settings().fog = true;
    settings().fogColor = {0.7f, 0.6f, 0.5f};
    settings().fogDensity = 0.01f;
    settings().setExposure(0.8f);
    draw();
    keepPicture("below-the-horizon");
    const engine::CameraView view = engine::findCameraView(scene(), static_cast<float>(kWidth) / kHeight);
    const glm::mat4 toWorld = glm::inverse(view.viewProjection());
    auto looksDownBy = [&](int x, int y) {
        const Vec2 ndc{(static_cast<float>(x) + 0.5f) / kWidth * 2.0f - 1.0f, 1.0f - (static_cast<float>(y) + 0.5f) / kHeight * 2.0f};
        const Vec4 far = toWorld * Vec4(ndc, 1.0f, 1.0f);
        return -glm::normalize(Vec3(far) / far.w - view.position).y;
    };
    const Pixel plain = at(kWidth / 2, kHeight - 2);
    int seen = 0, seams = 0;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; x += 3) {
            if (looksDownBy(x, y) < 0.085f) continue;  // the sky fades into the ground above this
            ++seen;
            const Pixel p = at(x, y);
            const float offBy = std::max({std::abs(p.r - plain.r), std::abs(p.g - plain.g), std::abs(p.b - plain.b)});
            if (offBy > 1.5f / 255.0f) ++seams;
        }
    EXPECT_GT(seen, kWidth * kHeight / 6) << "the view looks down at the ground";
    EXPECT_EQ(seams, 0) << "all that looks down at the ground is one colour";
    EXPECT_GT(plain.r, plain.b) << "the ground in a warm fog";
}

// A crate on flat ground casts the sun's shadow on the side away from the sun (the default sun
// stands high in -x, -z), and the ground on its sunny side stays lit.
// A yard of bare ground with a crate on it, seen from above its sunny side.
void buildYard(Scene& scene) {
    addCamera(scene, {8.0f, 10.0f, -6.0f}, {1.5f, 0.0f, 1.0f});
    addMeshObject(scene, "Terrain", testGround(200.0f, 50, 0.0f, 100.0f), testMaterial(Surface::Terrain, Vec4(1.0f)),
                  {0.0f, 0.0f, 0.0f});
    addMeshObject(scene, "Crate", testBox({3.0f, 3.0f, 3.0f}), testMaterial(Surface::Standard, {0.7f, 0.5f, 0.3f, 1.0f}),
                  {0.0f, 1.5f, 0.0f});
}

TEST_F(SceneRendering, ACrateCastsItsShadowOnTheGroundAwayFromTheSun) {
    loadScene("Yard", buildYard);
    frames(1);
    draw();
    keepPicture("crate-shadow");
    const Vec3 behind{1.9f, 0.0f, 1.7f};
    const Vec3 sunSide{1.9f, 0.0f, -3.5f};
    const Pixel shaded = around(behind, 2);
    const Pixel sunny = around(sunSide, 2);
    scene().find("Crate")->setActive(false);
    draw();
    EXPECT_LT(shaded.brightness(), around(behind, 2).brightness() * 0.8f) << "the ground behind the crate lies in its shadow";
    EXPECT_GT(shaded.brightness(), 0.02f) << "a shadow is darker ground, not black";
    EXPECT_NEAR(sunny.brightness(), around(sunSide, 2).brightness(), 0.01f) << "the sunny side is as lit as bare ground";
}

// The shadows of what stands still are kept from frame to frame: a still yard draws nothing into
// the shadow map again, and a crate that moves takes its shadow along, leaving the ground where
// it stood lit, whether it goes on moving or comes to rest.
TEST_F(SceneRendering, AMovedCrateTakesItsShadowAlongWhileStillThingsKeepTheirs) {
    loadScene("Yard", buildYard);
    frames(1);
    GameObject& crate = *scene().find("Crate");
    const Vec3 here{1.9f, 0.0f, 1.7f};  // behind the crate, away from the sun
    const Vec3 moved{-5.0f, 0.0f, 0.0f};
    crate.setActive(false);
    draw();
    const float bareHere = around(here, 2).brightness();
    const float bareThere = around(here + moved, 2).brightness();
    crate.setActive(true);
    for (int frame = 0; frame < 3; ++frame) draw();
    EXPECT_EQ(presenter->stats().shadowTriangles, 0) << "nothing moved: the kept shadows serve";
    EXPECT_LT(around(here, 2).brightness(), bareHere * 0.8f) << "the crate's shadow to begin with";
    crate.transform().setPosition(Vec3(0.0f, 1.5f, 0.0f) + moved);
    for (const char* when : {"moving", "come to rest", "at rest"}) {
        draw();
        EXPECT_NEAR(around(here, 2).brightness(), bareHere, 0.01f) << when << ": lit where the crate stood";
        EXPECT_LT(around(here + moved, 2).brightness(), bareThere * 0.8f) << when << ": the shadow went with it";
    }
    EXPECT_EQ(presenter->stats().shadowTriangles, 0) << "at rest, the crate is among the kept shadows";
}

// Crates of two colours and two sizes, in turn along a row: those alike in mesh and material
// are drawn as one batch.
void buildCrateRow(Scene& scene) {
    addCamera(scene, {0.0f, 9.0f, -16.0f}, {0.0f, 0.0f, 2.0f});
    addMeshObject(scene, "Terrain", testGround(200.0f, 50, 0.0f, 100.0f), testMaterial(Surface::Terrain, Vec4(1.0f)),
                  {0.0f, 0.0f, 0.0f});
    const std::shared_ptr<Mesh> small = testBox({2.0f, 2.0f, 2.0f});
    const std::shared_ptr<Mesh> tall = testBox({2.0f, 4.0f, 2.0f});
    const std::shared_ptr<Material> red = testMaterial(Surface::Standard, {0.8f, 0.1f, 0.1f, 1.0f});
    const std::shared_ptr<Material> blue = testMaterial(Surface::Standard, {0.1f, 0.2f, 0.8f, 1.0f});
    for (int i = 0; i < 6; ++i) {
        const bool isTall = i % 3 == 2;
        addMeshObject(scene, "Crate" + std::to_string(i), isTall ? tall : small, i % 2 ? blue : red,
                      {static_cast<float>(i) * 3.0f - 7.5f, isTall ? 2.0f : 1.0f, 0.0f});
    }
}

TEST_F(SceneRendering, CratesDrawnInBatchesLookAsEachDrawnOnItsOwn) {
    loadScene("CrateRow", buildCrateRow);
    frames(1);
    draw();
    keepPicture("crate-row");
    const std::vector<unsigned char> batched = pixels;
    const int batchedDraws = presenter->stats().drawCalls;
    for (int i = 0; i < 6; ++i) {
        MeshRenderer& renderer = *scene().find("Crate" + std::to_string(i))->getComponent<MeshRenderer>();
        renderer.material = std::make_shared<Material>(*renderer.material);  // alike, but its own
    }
    draw();
    EXPECT_GT(presenter->stats().drawCalls, batchedDraws) << "each crate its own draw";
    EXPECT_EQ(differingPixels(batched, pixels), 0);

    // A material changed between frames shows as it is now, also where the batch before had
    // another colour.
    scene().find("Crate2")->getComponent<MeshRenderer>()->material->color = {0.1f, 0.8f, 0.1f, 1.0f};
    draw();
    const Pixel crate = around({-1.5f, 3.5f, -1.0f}, 2);
    EXPECT_GT(crate.g, crate.r * 2.0f);
    EXPECT_GT(crate.g, crate.b * 2.0f);
}

}  // namespace

namespace {

// The sky follows its material's "_Exposure" continuously, from a bright day down through
// sunset and dusk to night: a day-night cycle shows no jumps.
TEST_F(SceneRendering, TheSkyMovesContinuouslyWithItsExposure) {
    lookout();
    settings().setExposure(1.74f);
    draw();
    const Pixel noon = sky();
    // Through the twilight in small steps: each moves the sky a little, none jumps.
    Pixel previous{};
    float largestStep = 0.0f;
    for (int i = 0; i <= 28; ++i) {
        settings().setExposure(1.1f - 0.025f * static_cast<float>(i));  // 1.1 down to 0.4
        draw();
        const Pixel now = sky();
        if (i > 0)
            largestStep = std::max(largestStep, std::abs(now.r - previous.r) + std::abs(now.g - previous.g) +
                                                    std::abs(now.b - previous.b));
        previous = now;
    }
    const Pixel night = previous;
    settings().setExposure(0.8f);
    draw();
    const Pixel sunsetHorizon = mean(0, kHeight / 2 - 20, kWidth, kHeight / 2 - 10);
    // The twilight's largest step measures 0.11 under llvmpipe on x86 and 0.16 on 32-bit ARM; a sky
    // switched by name would jump by the whole of noon against night, several times either.
    EXPECT_LT(largestStep, 0.2f) << "a step of 0.025 in exposure moves the sky a little, never jumps";
    EXPECT_GT(noon.b, noon.r + 0.1f) << "noon is blue";
    EXPECT_LT(night.brightness(), noon.brightness() * 0.25f) << "night is dark";
    EXPECT_GT(sunsetHorizon.r, sunsetHorizon.b) << "the horizon glows warm at sunset";
    EXPECT_FLOAT_EQ(settings().skyMaterial.getFloat("_Exposure"), settings().exposure());
}

// A mesh that changes is drawn as it is now: the renderer uploads it again when its revision moves.
TEST_F(SceneRendering, AChangedMeshIsDrawnAgainAsItIsNow) {
    loadScene("Mesh", [](Scene& scene) {
        addCamera(scene, {0.0f, 0.0f, -6.0f}, {0.0f, 0.0f, 0.0f});
        addMeshObject(scene, "Box", testBox({2.0f, 2.0f, 2.0f}), testMaterial(Surface::Glow, {1.0f, 0.2f, 0.2f, 1.0f}),
                      {0.0f, 0.0f, 0.0f});
    });
    frames(1);
    draw();
    const Pixel centre = around({0.0f, 0.0f, 0.0f});
    const Pixel left = around({-2.5f, 0.0f, 0.0f});
    EXPECT_GT(centre.r, left.r + 0.2f) << "the box is drawn where it stands";

    MeshRenderer& renderer = *scene().find("Box")->getComponent<MeshRenderer>();
    Mesh& mesh = *renderer.ownMesh();
    std::vector<Vec3> moved = mesh.vertices();
    for (Vec3& p : moved) p.x -= 2.5f;  // slid left, off the centre
    mesh.setVertices(moved);
    mesh.computeBounds();
    draw();
    EXPECT_LT(around({0.0f, 0.0f, 0.0f}).r, centre.r - 0.2f) << "the old place is empty now";
    EXPECT_GT(around({-2.5f, 0.0f, 0.0f}).r, left.r + 0.2f) << "the box is drawn where its vertices are now";
}

// Particles are drawn from the engine's simulation: where a system's particles are, the picture
// shows them.
TEST_F(SceneRendering, ParticlesAreDrawnWhereTheEngineHasThem) {
    loadScene("Spray", [](Scene& scene) {
        addCamera(scene, {0.0f, 0.0f, -6.0f}, {0.0f, 0.0f, 0.0f});
        addStillEmitter(scene, "Spray", Vec3(0.0f), 1.5f, {1.0f, 1.0f, 0.1f, 1.0f});
    });
    frames(1);
    draw();
    const Pixel empty = around({0.0f, 0.0f, 0.0f});
    ParticleSystem& system = *scene().find("Spray")->getComponent<ParticleSystem>();
    system.emit(20);
    frames(1);
    draw();
    const Pixel sprayed = around({0.0f, 0.0f, 0.0f});
    EXPECT_GT(sprayed.r + sprayed.g - 2.0f * sprayed.b, empty.r + empty.g - 2.0f * empty.b + 0.3f)
        << "yellow particles over the sky";
}

}  // namespace
