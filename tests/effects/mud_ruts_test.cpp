// MudRuts: a wheel cuts a rut only on ground that keeps ruts or through a mud zone's slab, only
// while it touches it and rolls on; the rut follows the wheel without gaps, does not stripe across
// a jump, and lies on what shows: across a side slope, and on the slab's top.

#include <algorithm>
#include <cmath>
#include <memory>

#include <gtest/gtest.h>

#include "effects/MudRuts.h"
#include "engine/physics/wheel_reading.h"
#include "fixtures/engine_fixture.h"
#include "platform/game_object.h"
#include "platform/physics.h"
#include "platform/render.h"

namespace {

// One wheel and the truck's MudRuts, cutting into the strip "Ruts".
void addWheelAndRuts(Scene& s) {
    auto& wheel = s.createObject("Wheel").addComponent<WheelCollider>();
    auto& ruts = s.createObject("Truck").addComponent<MudRuts>();
    ruts.wheels = {&wheel};
    ruts.strip = &s.createObject("Ruts").addComponent<MeshRenderer>();
}

// One wheel over two patches of ground, mud and packed dirt.
void rutScene(Scene& s) {
    for (const auto& [name, surface] : {std::pair{"MudGround", SurfaceKind::Mud}, std::pair{"FirmGround", SurfaceKind::Firm}}) {
        auto& ground = s.createObject(name).addComponent<Collider>();
        ground.size = {100.0f, 1.0f, 100.0f};
        ground.surface = surface;
    }
    addWheelAndRuts(s);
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

// A side slope of mud, and a mud zone's slab laid over firm ground: a trigger tagged "Mud" whose
// drawn slab stands 0.16 m over its object, as the courses build them.
constexpr float kSlabTop = 0.5f + 0.16f;

void slopeAndSlabScene(Scene& s) {
    GameObject& slope = s.createObject("Slope");
    slope.transform().setEulerAngles({0.0f, 0.0f, 20.0f});
    auto& slopeGround = slope.addComponent<Collider>();
    slopeGround.size = {20.0f, 1.0f, 20.0f};
    slopeGround.surface = SurfaceKind::Mud;
    GameObject& climb = s.createObject("Climb");
    climb.transform().setPosition({-40.0f, 0.0f, 0.0f});
    climb.transform().setEulerAngles({-15.0f, 0.0f, 0.0f});
    auto& climbGround = climb.addComponent<Collider>();
    climbGround.size = {20.0f, 1.0f, 20.0f};
    climbGround.surface = SurfaceKind::Mud;
    GameObject& firm = s.createObject("Firm");
    firm.transform().setPosition({40.0f, 0.0f, 0.0f});
    auto& firmGround = firm.addComponent<Collider>();
    firmGround.size = {20.0f, 1.0f, 20.0f};
    firmGround.surface = SurfaceKind::Firm;
    GameObject& zone = s.createObject("MudZone");
    zone.setTag("Mud");
    zone.transform().setPosition({40.0f, 0.5f, 0.0f});
    auto& volume = zone.addComponent<Collider>();
    volume.size = {6.0f, 1.5f, 6.0f};
    volume.isTrigger = true;
    auto slab = std::make_shared<Mesh>();
    slab->boundsMin = {-3.0f, 0.08f, -3.0f};
    slab->boundsMax = {3.0f, 0.16f, 3.0f};
    zone.addComponent<MeshRenderer>().mesh = slab;
    addWheelAndRuts(s);
}

class RutsLieOnWhatShows : public MudRutsTest {
protected:
    void SetUp() override {
        loadScene("Ruts", slopeAndSlabScene);
        frames(1);
    }
    // The ground under (x, z), straight down from well above.
    static Physics::RaycastHit groundHit(float x, float z) {
        Physics::RaycastHit hit;
        EXPECT_TRUE(Physics::raycast({x, 20.0f, z}, {0.0f, -1.0f, 0.0f}, 40.0f, hit));
        return hit;
    }
    static float groundAt(float x, float z) { return groundHit(x, z).point.y; }
    // Rolls the wheel along +z over the ground at `x`, from z = -4 to 4.
    void rollOver(const char* groundName, float x) {
        const Collider* on = ground(groundName);
        for (float z = -4.0f; z <= 4.0f; z += 0.1f) {
            engine::WheelReading::set(wheel(), 100.0f, true, on, {x, groundAt(x, z), z});
            frames(1);
        }
    }
};

TEST_F(RutsLieOnWhatShows, EachRimOnTheSlopeBesideTheTyre) {
    rollOver("Slope", 0.0f);
    ASSERT_GE(ruts().count(), 10);
    const Mesh& mesh = *ruts().mesh();
    float lean = 0.0f;
    for (int age = 0; age < ruts().count(); ++age)
        for (int k = 0; k < RutStrip::kVerticesPerSegment; ++k) {
            const Vec3 p = mesh.positions[static_cast<std::size_t>(ruts().slotOf(age) * RutStrip::kVerticesPerSegment + k)];
            EXPECT_NEAR(p.y, groundAt(p.x, p.z) + 0.03f, 2e-3f) << "vertex " << k << " of segment " << age;
            lean = std::max(lean, std::abs(p.y - mesh.positions[1].y));
        }
    EXPECT_GT(lean, 0.05f) << "the rims follow the slope, one higher than the other";
}

// Lit as the ground around it: the groove's middle faces as the ground does, and its rims lean
// in towards it alike on either side, on a side slope as up a climb.
TEST_F(RutsLieOnWhatShows, ARutFacesAsTheSlopeUnderItDoes) {
    struct Case {
        const char* what;
        const char* ground;
        float x;
    };
    const Case cases[] = {{"across a side slope", "Slope", 0.0f}, {"up a climb", "Climb", -40.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::WheelReading::set(wheel(), 0.0f, false);  // lifted between cases: a new rut each time
        frames(1);
        const int before = ruts().count();
        rollOver(c.ground, c.x);
        ASSERT_GE(ruts().count() - before, 10);
        const Mesh& mesh = *ruts().mesh();
        float middleFacing = 1.0f;  // the least dot of a middle's normal with the ground's
        float leftLean = 1.0f, rightLean = 1.0f, leanDifference = 0.0f;
        for (int age = 0; age < ruts().count() - before; ++age) {
            const auto base = static_cast<std::size_t>(ruts().slotOf(age) * RutStrip::kVerticesPerSegment);
            for (std::size_t at = base; at < base + RutStrip::kVerticesPerSegment; at += 3) {
                const Vec3 middle = mesh.positions[at + 1];
                const Vec3 slope = groundHit(middle.x, middle.z).normal;
                ASSERT_LT(slope.y, 0.975f) << "the ground slopes here";
                middleFacing = std::min(middleFacing, glm::dot(mesh.normals[at + 1], slope));
                const Vec3 inwards = glm::normalize(mesh.positions[at + 2] - mesh.positions[at]);
                leftLean = std::min(leftLean, glm::dot(mesh.normals[at], inwards));
                rightLean = std::min(rightLean, -glm::dot(mesh.normals[at + 2], inwards));
                leanDifference = std::max(leanDifference, std::abs(glm::dot(mesh.normals[at], slope) -
                                                                   glm::dot(mesh.normals[at + 2], slope)));
            }
        }
        EXPECT_GT(middleFacing, std::cos(glm::radians(1.0f))) << "the groove's middle faces as the ground";
        EXPECT_GT(leftLean, 0.1f) << "the left rim leans in";
        EXPECT_GT(rightLean, 0.1f) << "the right rim leans in";
        EXPECT_LT(leanDifference, 1e-3f) << "by as much on either side";
    }
}

TEST_F(RutsLieOnWhatShows, ATyreThroughAMudSlabCutsItsRutOnTheSlabsTop) {
    const Collider* firm = ground("Firm");
    for (float z = -8.0f; z <= 8.0f; z += 0.1f) {
        engine::WheelReading::set(wheel(), 100.0f, true, firm, {40.0f, 0.5f, z});
        frames(1);
    }
    // The slab is 6 m long: a segment each 0.45 m of it.
    EXPECT_GE(ruts().count(), 11);
    EXPECT_LE(ruts().count(), 14);
    const Mesh& mesh = *ruts().mesh();
    for (int age = 0; age < ruts().count(); ++age)
        for (int k = 0; k < RutStrip::kVerticesPerSegment; ++k) {
            const Vec3 p = mesh.positions[static_cast<std::size_t>(ruts().slotOf(age) * RutStrip::kVerticesPerSegment + k)];
            EXPECT_NEAR(p.y, kSlabTop + 0.03f, 1e-4f) << "on the slab, not hidden under it";
            EXPECT_LE(std::abs(p.z), 3.0f + 1e-3f) << "within the slab: firm ground keeps no ruts";
        }
}

}  // namespace
