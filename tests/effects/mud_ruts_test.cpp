// MudRuts: a wheel cuts a rut only on ground that keeps ruts, only while it touches it and rolls
// on; the rut follows the wheel without gaps and does not stripe across a jump.

#include <gtest/gtest.h>

#include "effects/MudRuts.h"
#include "engine/physics/wheel_reading.h"
#include "fixtures/engine_fixture.h"
#include "platform/game_object.h"
#include "platform/physics.h"
#include "platform/render.h"

namespace {

// One wheel over two patches of ground, mud and packed dirt, and the truck's MudRuts.
void rutScene(Scene& s) {
    for (const auto& [name, surface] : {std::pair{"MudGround", SurfaceKind::Mud}, std::pair{"FirmGround", SurfaceKind::Firm}}) {
        auto& ground = s.createObject(name).addComponent<Collider>();
        ground.size = {100.0f, 1.0f, 100.0f};
        ground.surface = surface;
    }
    auto& wheel = s.createObject("Wheel").addComponent<WheelCollider>();
    auto& ruts = s.createObject("Truck").addComponent<MudRuts>();
    ruts.wheels = {&wheel};
    ruts.strip = &s.createObject("Ruts").addComponent<MeshRenderer>();
}

class MudRutsTest : public EngineFixture {
protected:
    void SetUp() override {
        loadScene("Ruts", rutScene);
        frames(1);
    }
    WheelCollider& wheel() { return *scene().find("Wheel")->getComponent<WheelCollider>(); }
    const Collider* ground(const char* name) { return scene().find(name)->getComponent<Collider>(); }
    const RutStrip& ruts() { return *scene().find("Truck")->getComponent<MudRuts>()->ruts(); }
    // Rolls the wheel along +z from `from` by `metres`, a frame per 0.1 m, on `on` (null: in the air).
    void roll(Vec3 from, float metres, const Collider* on) {
        for (float z = 0.0f; z <= metres + 1e-4f; z += 0.1f) {
            engine::WheelReading::set(wheel(), 100.0f, on != nullptr, on, from + Vec3(0.0f, 0.0f, z));
            frames(1);
        }
    }
};

TEST_F(MudRutsTest, OnlyARollingWheelOnGroundThatKeepsRutsCutsOne) {
    struct Case {
        const char* what;
        const char* ground;  // null: in the air
        float metres;
        int segments;
    };
    // A segment every 0.45 m rolled: 3 m cut six.
    const Case cases[] = {{"rolling in mud", "MudGround", 3.0f, 6},
                          {"rolling on packed dirt", "FirmGround", 3.0f, 0},
                          {"in the air over mud", nullptr, 3.0f, 0},
                          {"standing in mud, spinning", "MudGround", 0.0f, 0}};
    float x = 0.0f;
    int before = 0;
    for (const Case& c : cases) {
        roll({x, 0.5f, 0.0f}, c.metres, c.ground ? ground(c.ground) : nullptr);
        EXPECT_EQ(ruts().count() - before, c.segments) << c.what;
        before = ruts().count();
        x += 5.0f;
        engine::WheelReading::set(wheel(), 0.0f, false);  // lifted between cases: a new rut each time
        frames(1);
    }
    const Mesh& mesh = *ruts().mesh();
    EXPECT_NEAR(mesh.positions[1].y, 0.5f + 0.03f, 1e-5f) << "just above the ground";
}

TEST_F(MudRutsTest, ARutRunsOnWithoutGapsAndEndsAtAJump) {
    const Collider* mud = ground("MudGround");
    roll({0.0f, 0.5f, 0.0f}, 3.0f, mud);
    const int cut = ruts().count();
    ASSERT_GE(cut, 2);
    const Mesh& mesh = *ruts().mesh();
    for (int age = 0; age + 1 < cut; ++age) {
        const auto newer = static_cast<std::size_t>(ruts().slotOf(age) * RutStrip::kVerticesPerSegment);
        const auto older = static_cast<std::size_t>(ruts().slotOf(age + 1) * RutStrip::kVerticesPerSegment);
        for (std::size_t k = 0; k < 3; ++k)
            EXPECT_EQ(mesh.positions[newer + k], mesh.positions[older + 3 + k]) << "each starts where the last ended";
    }
    roll({0.0f, 0.5f, 20.0f}, 0.0f, mud);  // put down far along
    EXPECT_EQ(ruts().count(), cut) << "no segment across the jump";
    roll({0.0f, 0.5f, 20.0f}, 1.0f, mud);
    EXPECT_EQ(ruts().count(), cut + 2) << "a new rut from where it landed";
}

}  // namespace
