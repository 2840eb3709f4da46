// The wet effects as a player sees them, drawn offscreen on small scenes: a wheel spraying in
// water, clods on a wheel turning in mud, rain at night. Each picture is checked for what must be
// in it, against the same scene without the effect.

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "content/truck_builder.h"
#include "content/weather_objects.h"
#include "content/wheel_effects.h"
#include "effects/TekerFosu.h"
#include "effects/TekerScripti.h"
#include "engine/render/render_fixture.h"
#include "environment/RainWeather.h"
#include "environment/SkyController.h"
#include "platform/game_object.h"
#include "platform/physics.h"
#include "platform/render.h"
#include "platform/render_settings.h"
#include "platform/scene.h"
#include "platform/vehicle.h"

namespace {

void emptyScene(Scene&) {}

class WetEffectsPicture : public RenderFixture {
protected:
    void TearDown() override {
        Driver::release();
        RenderFixture::TearDown();
    }

    // Flat ground of `surface` with the truck on it as the levels build it, wheel effects and
    // all, in a "Water" volume when `inWater`; then driven off gently for `seconds`.
    GameObject& truckDriven(SurfaceKind surface, bool inWater, double seconds) {
        loadScene("Yard", emptyScene);
        Scene& yard = scene();
        GameObject& ground = addMeshObject(yard, "Ground", testGround(120.0f, 30, 0.0f, 60.0f),
                                           testMaterial(Surface::Terrain, Vec4(1.0f)), Vec3(0.0f));
        auto& floor = ground.addComponent<Collider>();
        floor.size = {120.0f, 1.0f, 120.0f};
        floor.center = {0.0f, -0.5f, 0.0f};
        floor.surface = surface;
        if (inWater) {
            GameObject& ford = yard.createObject("Ford");
            ford.setTag("Water");
            auto& volume = ford.addComponent<Collider>();
            volume.isTrigger = true;
            volume.size = {30.0f, 3.0f, 30.0f};
        }
        camera_ = &addCamera(yard, {6.0f, 3.0f, -6.0f}, Vec3(0.0f));
        GameObject& truck = buildTruck(yard);
        addWheelEffects(truck);
        runFor(0.5);  // settled on its springs
        Driver::hold({0.6f, 0.0f, 0.0f});
        runFor(seconds);
        return truck;
    }

    // Looks at `target` from `offset` beside it and draws.
    void drawFrom(Vec3 target, Vec3 offset) {
        camera_->transform().setPosition(target + offset);
        camera_->transform().setRotation(glm::quatLookAtLH(glm::normalize(-offset), Vec3(0.0f, 1.0f, 0.0f)));
        draw();
    }

    // Pixels within `half` of where `world` lands that `is` picks.
    int countAround(Vec3 world, int half, const std::function<bool(const Pixel&)>& is) const {
        const glm::ivec2 centre = project(world);
        int count = 0;
        for (int y = std::max(0, centre.y - half); y < std::min(kHeight, centre.y + half); ++y)
            for (int x = std::max(0, centre.x - half); x < std::min(kWidth, centre.x + half); ++x)
                if (is(at(x, y))) ++count;
        return count;
    }

    GameObject* camera_ = nullptr;
};

// The spray's grey-blue water against the green of the grass and the dark tyre.
bool sprayColoured(const Pixel& p) { return p.b > p.r + 0.02f && p.brightness() > 0.3f; }
// The clods' mud brown (dark: red well above green, green above blue) against the tyre's
// near-black rubber, the grey underside of the bed and the green of the grass.
bool mudColoured(const Pixel& p) { return p.r > 0.04f && p.r > 1.4f * p.g && p.r > 2.0f * p.b; }

TEST_F(WetEffectsPicture, AWheelInWaterThrowsSprayBehindItAndOnDryGroundNone) {
    int sprayed[2] = {0, 0};
    for (const bool inWater : {true, false}) {
        GameObject& truck = truckDriven(SurfaceKind::Firm, inWater, 1.2);
        GameObject& wheel = *scene().find("WheelRR");
        const auto* splash = wheel.getComponent<TekerFosu>();
        ASSERT_NE(splash, nullptr);
        EXPECT_EQ(splash->inWater(), inWater);
        const Vec3 at = wheel.transform().position();
        drawFrom(at, truck.transform().right() * 4.0f - truck.transform().forward() * 4.5f + Vec3(0.0f, 2.5f, 0.0f));
        keepPicture(inWater ? "spray-in-water" : "spray-on-dry-ground");
        sprayed[inWater ? 0 : 1] = countAround(at - truck.transform().forward() * 0.8f, 40, sprayColoured);
        Driver::release();
    }
    EXPECT_GT(sprayed[0], 40) << "spray-coloured pixels round the wheel in the water";
    EXPECT_LT(sprayed[1] * 4, sprayed[0]) << "and hardly any on dry ground: " << sprayed[1];
}

TEST_F(WetEffectsPicture, AWheelTurningInMudGathersClodsOnItsTyre) {
    int muddy[2] = {0, 0};
    for (const bool inMud : {true, false}) {
        GameObject& truck = truckDriven(inMud ? SurfaceKind::Mud : SurfaceKind::Firm, false, 2.5);
        GameObject& wheel = *scene().find("WheelRL");
        const GameObject& clods = *wheel.getComponentInChildren<TekerScripti>()->gameObject().child(0);
        if (inMud) EXPECT_GE(clods.children().size(), 8u) << "clods on the tyre";
        else EXPECT_EQ(clods.children().size(), 0u);
        const Vec3 at = wheel.getComponent<VehicleWheel>()->WheelModel->transform().position();  // the hub
        // From between the axles, outside the truck and low: the front of the tread faces the camera.
        drawFrom(at, truck.transform().forward() * 1.7f - truck.transform().right() * 1.3f + Vec3(0.0f, 0.1f, 0.0f));
        keepPicture(inMud ? "clods-in-mud" : "tyre-on-firm-ground");
        muddy[inMud ? 0 : 1] = countAround(at + truck.transform().forward() * 0.3f, 30, mudColoured);  // the tread's front
        Driver::release();
    }
    EXPECT_GT(muddy[0], 60) << "clod-coloured pixels on the tyre";
    EXPECT_GT(muddy[0], muddy[1] * 4 + 20) << "far more than a clean tyre shows: " << muddy[1];
}

// A field at night under the cargo levels' night shower, looked at from a driver's height.
class RainAtNight : public WetEffectsPicture {
protected:
    // Where the dusk leaves the sky and the sun: held there, the cycle itself stopped.
    void holdNight() {
        scene().renderSettings().setExposure(SkyController::kNight);
        scene().find("Directional Light")->getComponent<Light>()->color = Vec3(-0.05f);
    }
    void showRain(bool on) {
        for (const char* rain : {"Rain", "Rain2"}) scene().find(rain)->setActive(on);
    }
    float brightnessIn(const std::vector<unsigned char>& picture, int x, int y) const {
        const std::size_t i = static_cast<std::size_t>(((kHeight - 1 - y) * kWidth + x) * 4);
        return static_cast<float>(picture[i] + picture[i + 1] + picture[i + 2]) / (3.0f * 255.0f);
    }
};

TEST_F(RainAtNight, FallsFromADarkSkyOntoDarkWetGround) {
    loadScene("NightField", emptyScene);
    Scene& field = scene();
    addMeshObject(field, "Terrain", testGround(200.0f, 40, 0.0f, 100.0f), testMaterial(Surface::Terrain, Vec4(1.0f)),
                  Vec3(0.0f));
    field.createObject("Floor").addComponent<Collider>().size = {200.0f, 0.2f, 200.0f};
    addCamera(field, {0.0f, 2.5f, -20.0f}, {0.0f, 1.5f, 10.0f}).setName("_camera");
    addDayNightCycle(field);
    field.find("SkyController")->getComponent<SkyController>()->setEnabled(false);
    frames(1);
    holdNight();
    draw();
    const float dryUnderfoot = mean(0, kHeight - 30, kWidth, kHeight).brightness();

    showRain(true);
    runFor(1.5);
    EXPECT_TRUE(field.find("Weather")->getComponent<RainWeather>()->raining());
    field.renderSettings().wetness = 1.0f;  // as the shower leaves the ground after its soak
    holdNight();
    draw();
    keepPicture("rain-at-night");
    EXPECT_LT(mean(0, 0, kWidth, 12).brightness(), 0.12f) << "a dark night sky";
    EXPECT_LT(mean(0, kHeight - 30, kWidth, kHeight).brightness(), dryUnderfoot) << "wet earth is darker";
    EXPECT_LT(mean(0, kHeight / 2, kWidth, kHeight).brightness(), 0.15f) << "the ground lies in the dark";

    // The drops: pixels of the ground (below the horizon, where no cloud moves) brighter than in
    // the same view once the rain has stopped.
    const std::vector<unsigned char> rainy = pixels;
    showRain(false);
    frames(1);
    holdNight();
    draw();
    int drops = 0;
    for (int y = kHeight / 2 + 4; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            if (brightnessIn(rainy, x, y) > at(x, y).brightness() + 0.03f) ++drops;
    EXPECT_GT(drops, 30) << "drops falling in front of the dark ground";
}

}  // namespace
