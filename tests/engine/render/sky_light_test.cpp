// Light in linear terms, mapped to the screen at the end: a colour in full sun comes out about as
// authored, strong light rolls off rather than clipping, and the ambient comes from the sky's
// hemisphere: bluer from above by day, warm at sunset, dim but not black at night.

#include <gtest/gtest.h>

#include "engine/render/render_fixture.h"
#include "platform/game_object.h"
#include "platform/render_settings.h"
#include "platform/scene.h"

namespace {

constexpr Vec3 kTop{0.0f, 1.0f, 0.0f};    // the middle of the block's top, facing the sky
constexpr Vec3 kSide{0.0f, 0.5f, 2.0f};   // the middle of its side facing the camera

class SkyLight : public RenderFixture {
protected:
    // A block on nothing (no shadow, no bounce from a floor) seen from above and in front, lit
    // by a sun straight overhead of `sun` (0: none) and by the sky.
    void blockUnder(float sun, Vec4 color = Vec4(1.0f), bool skyAmbient = true) {
        loadScene("Block", [](Scene& scene) {
            addCamera(scene, {0.0f, 4.0f, 9.0f}, {0.0f, 0.5f, 0.0f});
            addMeshObject(scene, "Block", testBox({4.0f, 1.0f, 4.0f}), testMaterial(Surface::Standard, Vec4(1.0f)),
                          {0.0f, 0.5f, 0.0f});
            GameObject& light = scene.createObject("Sun");
            light.transform().setEulerAngles({90.0f, 0.0f, 0.0f});  // shining straight down
            light.addComponent<Light>();
        });
        scene().find("Block")->getComponent<MeshRenderer>()->material->color = color;
        Light* light = scene().find("Sun")->getComponent<Light>();
        light->color = Vec3(1.0f);
        light->intensity = std::max(sun, 1e-4f);
        if (!skyAmbient) scene().renderSettings().ambientColor = Vec3(0.0f);
        frames(1);
    }
    RenderSettings& settings() { return scene().renderSettings(); }
};

TEST_F(SkyLight, AColourInFullSunComesOutAboutAsAuthored) {
    const Vec4 colors[] = {{0.2f, 0.2f, 0.2f, 1.0f}, {0.5f, 0.5f, 0.5f, 1.0f}, {0.8f, 0.8f, 0.8f, 1.0f},
                           {0.9f, 0.45f, 0.1f, 1.0f}, {0.3f, 0.5f, 0.2f, 1.0f}};
    for (const Vec4& c : colors) {
        blockUnder(1.0f, c, false);
        draw();
        const Pixel top = around(kTop);
        EXPECT_NEAR(top.r, c.r, 0.1f) << c.r << " " << c.g << " " << c.b;
        EXPECT_NEAR(top.g, c.g, 0.1f) << c.r << " " << c.g << " " << c.b;
        EXPECT_NEAR(top.b, c.b, 0.1f) << c.r << " " << c.g << " " << c.b;
    }
}

TEST_F(SkyLight, StrongLightRollsOffInsteadOfClipping) {
    float previous = 0.0f;
    for (const float sun : {1.0f, 2.0f, 4.0f}) {
        blockUnder(sun, {0.8f, 0.8f, 0.8f, 1.0f}, false);
        draw();
        const float top = around(kTop).brightness();
        EXPECT_GT(top, previous + 0.02f) << "a sun of " << sun << " is brighter still";
        EXPECT_LT(top, 0.985f) << "a sun of " << sun << " does not burn the block white";
        previous = top;
    }
}

TEST_F(SkyLight, TheSkyLightsATopFromAboveInItsOwnColour) {
    blockUnder(0.0f);
    draw();
    keepPicture("sky-ambient-day");
    const Pixel dayTop = around(kTop), daySide = around(kSide);
    EXPECT_GT(dayTop.b - dayTop.r, 0.03f) << "the day's blue sky lights the top blue";
    EXPECT_GT(dayTop.brightness(), daySide.brightness()) << "the top sees all the sky, the side half of it";

    settings().setExposure(0.8f);  // the sky turns to sunset
    draw();
    keepPicture("sky-ambient-sunset");
    const Pixel sunsetTop = around(kTop);
    EXPECT_GT(sunsetTop.r - sunsetTop.b, 0.03f) << "a sunset sky lights it warm";

    settings().setExposure(0.45f);  // night
    draw();
    const Pixel nightTop = around(kTop);
    EXPECT_LT(nightTop.brightness(), dayTop.brightness() * 0.8f) << "night's sky gives less light";
    EXPECT_GT(nightTop.brightness(), 0.08f) << "but the block still reads";
    EXPECT_GT(nightTop.b, nightTop.r) << "in the night's blue";
}

}  // namespace
