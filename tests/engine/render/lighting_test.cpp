// Light as players read it, on small asset-free scenes: the sun's shadow falls on a vehicle's own
// parts, headlights light a pool of track at night, rain makes the ground shine and water mirrors
// the sky most at a grazing angle.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/render/gl/scene_renderer.h"
#include "engine/render/render_fixture.h"
#include "platform/game_object.h"
#include "platform/render_settings.h"
#include "platform/scene.h"

namespace {

GameObject& addFlatGround(Scene& scene) {
    return addMeshObject(scene, "Terrain", testGround(200.0f, 50, 0.0f, 100.0f), testMaterial(Surface::Terrain, Vec4(1.0f)),
                         {0.0f, 0.0f, 0.0f});
}

class Lighting : public RenderFixture {
protected:
    RenderSettings& settings() { return scene().renderSettings(); }
    // The headlights' programs are built one a frame from when they first shine.
    void drawSettled() {
        for (int frame = 0; frame <= engine::gl::SceneRenderer::kSurfaceKinds; ++frame) draw();
    }
    void night() {
        settings().skybox = "Night";
        settings().setExposure(0.45f);
        settings().lightColor = {0.12f, 0.12f, 0.16f};
        settings().ambientColor = {0.08f, 0.08f, 0.12f};
    }
};

// A cab and the bed behind it, in the sun, on flat ground; the camera looks on from above.
void buildCabAndBed(Scene& scene, Vec4 bedColor) {
    addCamera(scene, {0.0f, 9.0f, 10.0f}, {0.0f, 1.0f, 1.0f});
    addFlatGround(scene);
    addMeshObject(scene, "Cab", testBox({2.0f, 3.0f, 2.0f}), testMaterial(Surface::Standard, {0.7f, 0.2f, 0.15f, 1.0f}),
                  {0.0f, 1.5f, 0.0f});
    addMeshObject(scene, "Bed", testBox({8.0f, 0.2f, 1.0f}), testMaterial(Surface::Standard, bedColor), {0.0f, 1.1f, 1.5f});
}

// The default sun stands towards -x and -z, high up: a cab's shadow falls on the bed behind it.
TEST_F(Lighting, TheCabShadowsTheBedOnItsSideAwayFromTheSun) {
    loadScene("Truck", [](Scene& scene) { buildCabAndBed(scene, {0.5f, 0.45f, 0.4f, 1.0f}); });
    frames(1);
    draw();
    keepPicture("cab-shadow");
    const Vec3 behindCab{1.4f, 1.2f, 1.4f};
    const Vec3 inTheSun{-3.0f, 1.2f, 1.4f};
    const Pixel shaded = around(behindCab, 2);
    EXPECT_LT(shaded.brightness(), around(inTheSun, 2).brightness() * 0.8f) << "the bed behind the cab lies in its shadow";
    scene().find("Cab")->setActive(false);
    draw();
    EXPECT_GT(around(behindCab, 2).brightness(), shaded.brightness() * 1.25f) << "and without the cab it is in the sun";
}

// At night the dusk has taken the sun's colour below black: it lights nothing, takes no light
// away, and casts no shadow (its shadow pass is not drawn).
TEST_F(Lighting, AtNightTheSunBelowBlackNeitherDarkensNorShadows) {
    loadScene("Truck", [](Scene& scene) { buildCabAndBed(scene, {0.9f, 0.85f, 0.8f, 1.0f}); });
    settings().setExposure(0.45f);
    settings().ambientColor = {0.5f, 0.5f, 0.55f};
    const Vec3 behindCab{1.4f, 1.2f, 1.4f};
    const Vec3 beside{-3.0f, 1.2f, 1.4f};
    settings().lightColor = Vec3(0.0f);
    frames(1);
    draw();
    const float black = around(beside, 2).brightness();
    ASSERT_GT(black, 0.05f) << "the bed shows in the sky's light";
    settings().lightColor = Vec3(-0.05f);
    frames(1);
    draw();
    keepPicture("night-sun-below-black");
    EXPECT_NEAR(around(beside, 2).brightness(), black, 0.01f) << "a sun below black takes no light away";
    EXPECT_NEAR(around(behindCab, 2).brightness(), black, 0.01f) << "and casts no shadow";
}

// Two headlights 1.4 m up, angled down onto the ground ahead; the camera looks on from behind.
void buildHeadlights(Scene& scene) {
    addCamera(scene, {0.0f, 5.0f, -8.0f}, {0.0f, 0.0f, 8.0f});
    addFlatGround(scene);
    for (const float side : {-0.8f, 0.8f}) {
        GameObject& lamp = scene.createObject(side < 0.0f ? "LampLeft" : "LampRight");
        lamp.transform().setPosition({side, 1.4f, 0.0f});
        lamp.transform().setEulerAngles({9.0f, 0.0f, 0.0f});
        lamp.addComponent<SpotLight>();
    }
}

TEST_F(Lighting, AtNightTheHeadlightsLightAPoolOnTheGroundAheadAndNothingBehind) {
    loadScene("Headlights", buildHeadlights);
    night();
    frames(1);
    drawSettled();
    keepPicture("headlights-night");
    const Vec3 ahead{0.0f, 0.0f, 8.0f};
    const Vec3 beside{9.0f, 0.0f, 4.0f};  // outside the cones
    const Vec3 behind{0.0f, 0.0f, -3.0f};
    const Pixel pool = around(ahead, 3);
    const Pixel dark = around(beside, 3);
    const Pixel back = around(behind, 3);
    EXPECT_GT(pool.brightness(), dark.brightness() * 3.0f) << "a bright pool ahead in the dark";
    EXPECT_GT(pool.brightness(), 0.15f);

    for (const char* lamp : {"LampLeft", "LampRight"}) scene().find(lamp)->setActive(false);
    draw();
    EXPECT_LT(around(ahead, 3).brightness(), pool.brightness() * 0.4f) << "the pool is the headlights' doing";
    EXPECT_NEAR(around(behind, 3).brightness(), back.brightness(), 0.01f) << "they light nothing behind them";
}

// Lit at the vertices, the two lamps are lit as one between them with both their lights: the pool
// must fall where the two lamps' pools fall, about as wide and as bright, whether the lamps are
// toed out like the truck's or one of them is off (then exactly as it was).
TEST_F(Lighting, BothTiersLightTheSamePoolWithTwoLampsOrOne) {
    struct Case {
        const char* name;
        float toe;          // degrees each lamp turns outwards
        bool rightLampOn;
    };
    const Case cases[] = {{"aimed alike", 0.0f, true}, {"toed out like the truck's", 4.0f, true}, {"the right lamp off", 4.0f, false}};
    // The middle of the pool, its sides, and its edges further out.
    const Vec3 spots[] = {{0.0f, 0.0f, 8.0f}, {-3.0f, 0.0f, 8.0f}, {3.0f, 0.0f, 8.0f}, {-4.5f, 0.0f, 12.0f}, {4.5f, 0.0f, 12.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        loadScene("Headlights", buildHeadlights);
        scene().find("LampLeft")->transform().setEulerAngles({9.0f, -c.toe, 0.0f});
        scene().find("LampRight")->transform().setEulerAngles({9.0f, c.toe, 0.0f});
        scene().find("LampRight")->setActive(c.rightLampOn);
        night();
        float brightness[2][std::size(spots)] = {};
        const engine::gl::ShaderTier tiers[] = {engine::gl::ShaderTier::PerPixel, engine::gl::ShaderTier::VertexLight};
        for (int tier = 0; tier < 2; ++tier) {
            presenter->setShaderTier(tiers[tier]);
            frames(1);
            drawSettled();
            for (std::size_t i = 0; i < std::size(spots); ++i) brightness[tier][i] = around(spots[i], 3).brightness();
        }
        ASSERT_GT(brightness[0][0], 0.1f) << "the pool shows";
        for (std::size_t i = 0; i < std::size(spots); ++i) {
            const float twoLamps = brightness[0][i];
            const float oneLamp = brightness[1][i];
            if (c.rightLampOn) EXPECT_NEAR(oneLamp, twoLamps, twoLamps * 0.2f) << "spot " << i;
            else EXPECT_NEAR(oneLamp, twoLamps, 0.01f) << "spot " << i << ": a lamp alone is lit as it is";
        }
    }
}

TEST_F(Lighting, ByDayTheHeadlightsAddNothingThatShows) {
    loadScene("Headlights", buildHeadlights);
    frames(1);
    drawSettled();
    const Pixel lit = around({0.0f, 0.0f, 8.0f}, 3);
    for (const char* lamp : {"LampLeft", "LampRight"}) scene().find(lamp)->setActive(false);
    draw();
    EXPECT_NEAR(around({0.0f, 0.0f, 8.0f}, 3).brightness(), lit.brightness(), 0.01f);
}

TEST_F(Lighting, RainMakesTheGroundDarkerUnderfootAndShineTowardsTheHorizon) {
    loadScene("Field", [](Scene& scene) {
        addCamera(scene, {0.0f, 2.5f, -20.0f}, {0.0f, 0.0f, 10.0f});
        addFlatGround(scene);
    });
    frames(1);
    draw();
    const Vec3 near{0.0f, 0.0f, -16.0f};
    const Vec3 far{0.0f, 0.0f, 40.0f};
    const Pixel dryNear = around(near, 3);
    const Pixel dryFar = around(far, 2);
    settings().wetness = 1.0f;
    draw();
    keepPicture("wet-ground");
    EXPECT_LT(around(near, 3).brightness(), dryNear.brightness() * 0.95f) << "wet earth is darker";
    EXPECT_GT(around(far, 2).brightness(), dryFar.brightness() + 0.03f) << "and mirrors the sky at a grazing angle";
}

// A painted crate on the ground, seen from above its sunlit side. Rain soaks what faces the sky
// alike in both tiers: lit at the vertices (software rasterisers) or per pixel.
TEST_F(Lighting, RainDarkensAPaintedCratesTopButNotItsSidesInEitherTier) {
    loadScene("Crate", [](Scene& scene) {
        addCamera(scene, {0.0f, 6.0f, -8.0f}, {0.0f, 1.0f, 0.0f});
        addFlatGround(scene);
        addMeshObject(scene, "Crate", testBox({2.0f, 2.0f, 2.0f}), testMaterial(Surface::Standard, {0.8f, 0.6f, 0.4f, 1.0f}),
                      {0.0f, 1.0f, 0.0f});
    });
    const Vec3 top{0.0f, 2.0f, 0.0f};
    const Vec3 side{0.0f, 1.0f, -1.0f};
    float wetTopShare[2] = {};
    const engine::gl::ShaderTier tiers[] = {engine::gl::ShaderTier::VertexLight, engine::gl::ShaderTier::PerPixel};
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i == 0 ? "lit at the vertices" : "lit per pixel");
        presenter->setShaderTier(tiers[i]);
        settings().wetness = 0.0f;
        frames(1);
        draw();
        const Pixel dryTop = around(top, 3);
        const Pixel drySide = around(side, 3);
        ASSERT_GT(dryTop.brightness(), 0.2f) << "the crate's top shows in the sun";
        settings().wetness = 1.0f;
        draw();
        keepPicture(i == 0 ? "wet-crate-vertex" : "wet-crate-pixel");
        wetTopShare[i] = around(top, 3).brightness() / dryTop.brightness();
        EXPECT_LT(wetTopShare[i], 0.85f) << "the soaked top is darker";
        EXPECT_NEAR(around(side, 3).brightness(), drySide.brightness(), 0.01f) << "an upright side stays as it was";
    }
    EXPECT_NEAR(wetTopShare[0], wetTopShare[1], 0.05f) << "both tiers darken it alike";
}

// The same pond seen from straight above and from low down at its edge.
TEST_F(Lighting, WaterShowsMoreOfTheSkyAtAGrazingAngle) {
    static Vec3 eye;
    auto pondFrom = [this](Vec3 camera) {
        eye = camera;
        loadScene("Pond", [](Scene& scene) {
            addCamera(scene, eye, {0.0f, 0.0f, 0.0f});
            addFlatGround(scene);
            addMeshObject(scene, "Pond", testBox({40.0f, 0.2f, 40.0f}),
                          testMaterial(Surface::Water, {0.2f, 0.28f, 0.24f, 0.8f}), {0.0f, 0.1f, 0.0f});
        });
        frames(1);
        draw();
        return around({0.0f, 0.2f, 0.0f}, 3);
    };
    const Pixel fromAbove = pondFrom({0.0f, 12.0f, -0.5f});
    const Pixel grazing = pondFrom({0.0f, 1.2f, -18.0f});
    keepPicture("water-grazing");
    EXPECT_GT(grazing.brightness(), fromAbove.brightness() + 0.08f);
    EXPECT_GT(grazing.b, grazing.r) << "the blue of the sky";
}

}  // namespace

namespace {

// A flat field with a strip of track along z, its kind painted into the vertex colours as the
// courses do (white less the layer's weight).
void buildTrackField(Scene& scene, Vec4 trackColour) {
    addCamera(scene, {0.0f, 6.0f, -16.0f}, {0.0f, 0.0f, 6.0f});
    std::shared_ptr<Mesh> ground = testGround(200.0f, 100, 0.0f, 100.0f);
    ground->colors.clear();
    for (const Vec3& p : ground->positions) ground->colors.push_back(std::abs(p.x) < 5.0f ? trackColour : Vec4(1.0f));
    addMeshObject(scene, "Terrain", ground, testMaterial(Surface::Terrain, Vec4(1.0f)), {0.0f, 0.0f, 0.0f});
}

constexpr Vec4 kFirmDirt{0.0f, 1.0f, 1.0f, 1.0f};
constexpr Vec4 kWetMud{1.0f, 0.0f, 1.0f, 1.0f};

TEST_F(Lighting, TheTrackReadsAsEarthAgainstTheMeadowAndMudIsDarkerThanDirt) {
    loadScene("Dirt", [](Scene& scene) { buildTrackField(scene, kFirmDirt); });
    frames(1);
    draw();
    keepPicture("track-firm-dirt");
    const Vec3 onTrack{0.0f, 0.0f, 4.0f};
    const Vec3 onMeadow{-12.0f, 0.0f, 4.0f};
    const Pixel dirt = around(onTrack, 3);
    const Pixel meadow = around(onMeadow, 3);
    EXPECT_GT(dirt.r, dirt.g) << "brown earth";
    EXPECT_GT(meadow.g, meadow.r) << "green meadow";

    loadScene("Mud", [](Scene& scene) { buildTrackField(scene, kWetMud); });
    frames(1);
    draw();
    keepPicture("track-wet-mud");
    EXPECT_LT(around(onTrack, 3).brightness(), dirt.brightness() * 0.75f) << "wet mud is darker than firm dirt";
    EXPECT_NEAR(around(onMeadow, 3).brightness(), meadow.brightness(), 0.02f);
}

}  // namespace

namespace {

// Land far below a high camera: the height fog leaves it clear, as if it were near.
void buildLandFarBelow(Scene& scene) {
    GameObject& camera = addCamera(scene, {0.0f, 300.0f, 0.0f}, {0.0f, 0.0f, 600.0f});
    camera.getComponent<Camera>()->farClip = 2000.0f;
    addMeshObject(scene, "Land", testGround(1600.0f, 16, 0.0f, 800.0f), testMaterial(Surface::Terrain, Vec4(1.0f)),
                  {0.0f, 0.0f, 600.0f});
}

float distance(const Pixel& a, const Pixel& b) { return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b); }

}  // namespace

TEST_F(Lighting, HazeMakesLandFarBelowFadeIntoTheSkyByDistance) {
    loadScene("FarLand", buildLandFarBelow);
    frames(1);
    const glm::ivec2 at = project({0.0f, 0.0f, 600.0f});
    draw();
    const Pixel clear = mean(at.x - 3, at.y - 3, at.x + 3, at.y + 3);
    const Pixel horizon = mean(kWidth / 2 - 3, 2, kWidth / 2 + 3, 8);  // the sky above
    scene().find("Land")->getComponent<MeshRenderer>()->material->setFloat("_Haze", 1.0f / 900.0f);
    draw();
    keepPicture("far-land-haze");
    const Pixel hazed = mean(at.x - 3, at.y - 3, at.x + 3, at.y + 3);
    EXPECT_LT(distance(hazed, horizon), distance(clear, horizon) * 0.7f) << "the land 670 m off is half in the haze";
    EXPECT_GT(distance(hazed, clear), 0.1f);
}
