// The ground under the tyres: the surface table, what each wheel reads from the collider under
// it or the wet volume it is in, and what that does to its grip and how deep it sinks.

#include <gtest/gtest.h>

#include "content/material_set.h"
#include "content/truck_builder.h"
#include "fixtures/physics_fixture.h"
#include "platform/game_object.h"
#include "platform/render_settings.h"
#include "platform/scene.h"
#include "platform/surfaces.h"
#include "platform/vehicle.h"

namespace {

// Checks ground effects from the table up to the truck. The first test compares table entries with
// each other and with the materials drawn for them. The others settle a truck on a chosen ground,
// then read the surface under each wheel from its controller and the grip and sink depth from its
// wheel colliders. Results are compared with the table, so retuning a surface does not break them.
// Physics steps must run between a change of ground and its check.
TEST(SurfaceTable, SoftAndWetGroundHoldsATyreLessAndMudSwallowsIt) {
    const SurfaceProperties& firm = surfaceProperties(SurfaceKind::Firm);
    const SurfaceProperties& mud = surfaceProperties(SurfaceKind::Mud);
    const SurfaceProperties& water = surfaceProperties(SurfaceKind::Water);
    EXPECT_LT(mud.grip, firm.grip * 0.7f);
    EXPECT_GT(mud.rollingResistance, firm.rollingResistance * 3.0f);
    EXPECT_GE(mud.sinkDepth, 0.03f) << "a few centimetres";
    EXPECT_LE(mud.sinkDepth, 0.08f);
    EXPECT_GT(water.drag, 0.0f);
    EXPECT_LT(firm.gripWhen(1.0f), firm.gripWhen(0.0f)) << "rain makes firm ground slick";
    EXPECT_FLOAT_EQ(mud.gripWhen(1.0f), mud.gripWhen(0.0f)) << "mud is wet already";
    EXPECT_EQ(mud.spray, SprayKind::Mud);
    EXPECT_EQ(water.spray, SprayKind::Water);
    // Goes through each kind by number, so a new surface is checked as soon as it is counted. Grip
    // must stay above zero.
    for (int kind = 0; kind < kSurfaceKindCount; ++kind) {
        const SurfaceProperties& surface = surfaceProperties(static_cast<SurfaceKind>(kind));
        EXPECT_NE(surface.name, nullptr);
        EXPECT_GT(surface.grip, 0.0f) << surface.name;
        const Material& look = *materialSet().ground(static_cast<SurfaceKind>(kind));
        EXPECT_EQ(look.name, surface.name) << "the material set draws each ground by the table";
        EXPECT_EQ(look.surface, surface.shading);
    }
    EXPECT_EQ(materialSet().mud, materialSet().ground(SurfaceKind::Mud)) << "one mud for the courses and the table";
}

class TruckGround : public PhysicsFixture {
protected:
    ~TruckGround() override { Driver::release(); }
    // Sets the surface before the truck is built, so the wheels never touch another kind, then
    // gives the springs 90 steps to settle.
    GameObject& truckOn(SurfaceKind kind) {
        ground().getComponent<Collider>()->surface = kind;
        GameObject& truck = buildTruck(scene());
        truck.transform().setPosition({0.0f, 0.0f, 0.0f});
        steps(90);
        return truck;
    }
    GameObject& zone(const char* tag, Vec3 at, Vec3 size) {
        // The name is the tag plus "Zone", as in MudZone, which is how a test finds the volume
        // again to switch it off.
        GameObject& volume = trigger(std::string(tag) + "Zone", at, size);
        volume.setTag(tag);
        return volume;
    }
    static TruckController& controller(GameObject& truck) { return *truck.getComponent<TruckController>(); }
    static WheelCollider& wheel(GameObject& truck, std::size_t i) { return *controller(truck).wheels[i].collider; }
};

TEST_F(TruckGround, OnMudTheTyresGripLessAndTheTruckSitsLower) {
    GameObject& onFirm = truckOn(SurfaceKind::Firm);
    // Kept as a number because the truck is destroyed before the comparison.
    const float firmHeight = onFirm.transform().position().y;
    EXPECT_EQ(controller(onFirm).groundUnder(0), SurfaceKind::Firm);
    EXPECT_FLOAT_EQ(wheel(onFirm, 0).grip, 1.0f);
    EXPECT_FLOAT_EQ(wheel(onFirm, 0).sinkDepth, 0.0f);
    scene().destroy(onFirm);
    // The next truckOn call makes a ground and a truck under the same names, so the old pair must
    // go first and a step must pass.
    scene().destroy(*scene().find("Ground"));
    steps(1);

    GameObject& onMud = truckOn(SurfaceKind::Mud);
    const SurfaceProperties& mud = surfaceProperties(SurfaceKind::Mud);
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(controller(onMud).groundUnder(i), SurfaceKind::Mud);
        EXPECT_FLOAT_EQ(wheel(onMud, i).grip, mud.grip);
        EXPECT_FLOAT_EQ(wheel(onMud, i).sinkDepth, mud.sinkDepth);
    }
    // The truck's origin drops by the depth its tyres sink, to within 1 cm.
    EXPECT_NEAR(firmHeight - onMud.transform().position().y, mud.sinkDepth, 0.01f) << "sunk into the mud";
}

TEST_F(TruckGround, AWheelInAMudOrWaterVolumeFeelsItWhateverTheGroundUnderIt) {
    // The truck's front axle stands 1.8 m ahead of its origin, the rear 1.6 m behind.
    zone("Mud", {0.0f, 0.0f, 3.0f}, {6.0f, 1.5f, 3.0f});
    // The volumes reach from z = 1.5 to 4.5 and from -4.5 to -1.5, so the front axle at 1.8 is in
    // mud and the rear at -1.6 in water, with neither touching both. Wheels 0 and 1 are the front
    // pair.
    zone("Water", {0.0f, 0.0f, -3.0f}, {6.0f, 1.2f, 3.0f});
    GameObject& truck = truckOn(SurfaceKind::Firm);
    TruckController& truckController = controller(truck);
    EXPECT_EQ(truckController.groundUnder(0), SurfaceKind::Mud);
    EXPECT_EQ(truckController.groundUnder(1), SurfaceKind::Mud);
    EXPECT_EQ(truckController.groundUnder(2), SurfaceKind::Water);
    EXPECT_EQ(truckController.groundUnder(3), SurfaceKind::Water);
    EXPECT_FLOAT_EQ(wheel(truck, 0).grip, surfaceProperties(SurfaceKind::Mud).grip);
    EXPECT_FLOAT_EQ(wheel(truck, 3).grip, surfaceProperties(SurfaceKind::Water).grip);

    scene().find("MudZone")->setActive(false);
    scene().find("WaterZone")->setActive(false);
    // The wheels read their surroundings during physics steps, so switching the volumes off shows
    // only after some have run.
    steps(2);
    EXPECT_EQ(truckController.groundUnder(0), SurfaceKind::Firm) << "out of the volume, the ground again";
    EXPECT_EQ(truckController.groundUnder(3), SurfaceKind::Firm);
}

TEST_F(TruckGround, RainMakesFirmGroundSlick) {
    GameObject& truck = truckOn(SurfaceKind::Firm);
    scene().renderSettings().wetness = 1.0f;
    steps(1);
    EXPECT_FLOAT_EQ(wheel(truck, 0).grip, surfaceProperties(SurfaceKind::Firm).gripWhen(1.0f));
    // The dry grip is 1.0, so rain must take away more than a fifth of it.
    EXPECT_LT(wheel(truck, 0).grip, 0.8f);
}

}  // namespace
