// wheelmud and MudWheels: the truck's mud effect objects in "Mud" and "Mudoff" volumes and at
// rest, and the muddy tyre after a mud zone.

#include <gtest/gtest.h>

#include <string>

#include "effects/MudWheels.h"
#include "effects/wheelmud.h"
#include "fixtures/engine_fixture.h"
#include "platform/game_object.h"
#include "platform/physics.h"
#include "platform/render.h"
#include "platform/vehicle.h"

namespace {

// One more than the six that "Mud" switches on, so the seventh shows where it stops.
constexpr int kEffects = 7;

void mudScene(Scene& s) {
    auto& mud = s.createObject("Truck").addComponent<wheelmud>();
    for (int i = 0; i < kEffects; ++i) {
        GameObject& effect = s.createObject("MudEffect" + std::to_string(i));
        effect.setActive(false);
        mud.MudEffect.push_back(&effect);
    }
    // "Water" is the control: a trigger like the others whose tag must have no effect. The tests
    // hand these volumes to the handlers directly, so where they stand does not matter.
    for (const char* tag : {"Mud", "Mudoff", "Water"}) {
        GameObject& volume = s.createObject(std::string(tag) + "Volume");
        volume.setTag(tag);
        volume.addComponent<Collider>().isTrigger = true;
    }
    // A wheel as the truck has them: tagged "Wheel", its VehicleWheel's model's first child the tyre.
    GameObject& wheel = s.createObject("Wheel");
    wheel.setTag("Wheel");
    wheel.addComponent<Collider>();
    GameObject& model = s.createObject("WheelModel", &wheel);
    // The tyre has to be created before the rim, since the zone paints the model's first child.
    s.createObject("Tyre", &model).addComponent<MeshRenderer>();
    s.createObject("Rim", &model).addComponent<MeshRenderer>();
    wheel.addComponent<VehicleWheel>().WheelModel = &model;
    GameObject& bare = s.createObject("BareWheel");  // tagged, but no VehicleWheel
    bare.setTag("Wheel");
    bare.addComponent<Collider>();
    s.createObject("Zone").addComponent<MudWheels>();
}

// The speed is shared by the whole program, not held by the scene. It is set to 20 so that the
// check for standing still leaves the effects alone, and put back to 0 so that no later test
// inherits it.
class MudEffectsTest : public EngineFixture {
protected:
    void SetUp() override {
        loadScene("Mud", mudScene);
        VehicleSpeed::speed = 20.0f;
    }
    void TearDown() override { VehicleSpeed::speed = 0.0f; }
    wheelmud& truck() { return *scene().find("Truck")->getComponent<wheelmud>(); }
    Collider& volume(const char* tag) { return *scene().find(std::string(tag) + "Volume")->getComponent<Collider>(); }
    // One character per effect in list order, so a failed comparison shows which effect is wrong.
    // The length follows the list: three effects give three characters.
    std::string effectsOn() {
        std::string on;
        for (GameObject* effect : truck().MudEffect) on += effect->activeSelf() ? '1' : '0';
        return on;
    }
};

TEST_F(MudEffectsTest, MudSwitchesOnTheFirstSixMudoffAndRestSwitchAllOff) {
    truck().onTriggerStay(volume("Water"));
    EXPECT_EQ(effectsOn(), "0000000") << "other tags change nothing";
    truck().onTriggerStay(volume("Mud"));
    EXPECT_EQ(effectsOn(), "1111110") << "exactly the first six";
    // Switching the seventh on by hand serves twice: the frame must not undo it, and "Mudoff" must
    // reach beyond the first six.
    truck().MudEffect.back()->setActive(true);
    frames(1);
    EXPECT_EQ(effectsOn(), "1111111") << "moving, they stay as last set, leaving or not";
    truck().onTriggerStay(volume("Mudoff"));
    EXPECT_EQ(effectsOn(), "0000000") << "Mudoff switches every one off";

    // Standing still in mud: each frame's check switches them off; at 1 km/h the next step puts them back.
    truck().onTriggerStay(volume("Mud"));
    VehicleSpeed::speed = 0.99f;
    frames(1);
    EXPECT_EQ(effectsOn(), "0000000");
    // Exactly 1 already counts as moving, while 0.99 did not. The mud call comes before the frame
    // so that there is something on for the frame's check to leave alone.
    VehicleSpeed::speed = 1.0f;
    truck().onTriggerStay(volume("Mud"));
    frames(1);
    EXPECT_EQ(effectsOn(), "1111110");

    truck().MudEffect.resize(3);  // fewer than six: only those there
    // Switched off first, so the "111" below can only come from the mud call.
    for (GameObject* effect : truck().MudEffect) effect->setActive(false);
    truck().onTriggerStay(volume("Mud"));
    EXPECT_EQ(effectsOn(), "111");
}

TEST_F(MudEffectsTest, AWheelLeavingAMudZoneKeepsItsMuddyTyre) {
    MudWheels& zone = *scene().find("Zone")->getComponent<MudWheels>();
    // Materials are compared by pointer, so three empty ones are enough to tell the states apart.
    const auto clean = std::make_shared<Material>();
    zone._default = clean;
    zone.mud = std::make_shared<Material>();
    zone.normalmud = std::make_shared<Material>();
    MeshRenderer& tyre = *scene().find("Tyre")->getComponent<MeshRenderer>();
    MeshRenderer& rim = *scene().find("Rim")->getComponent<MeshRenderer>();
    // The tyre starts with the very material that the zone holds as its default, so a return to it
    // would show. The rim has none, so any paint on it would show too.
    tyre.material = clean;
    Collider& wheel = *scene().find("Wheel")->getComponent<Collider>();

    zone.onTriggerEnter(wheel);
    EXPECT_EQ(tyre.material, zone.mud);
    EXPECT_EQ(rim.material, nullptr) << "only the model's first child";
    zone.onTriggerExit(wheel);
    EXPECT_EQ(tyre.material, zone.normalmud);
    zone.onTriggerExit(wheel);
    EXPECT_EQ(tyre.material, zone.normalmud) << "never back to the default";

    // Carries the right tag but has no VehicleWheel, so there is no model to paint; the call must
    // get through this and leave the other wheel's tyre alone.
    zone.onTriggerEnter(*scene().find("BareWheel")->getComponent<Collider>());
    zone.onTriggerEnter(volume("Mud"));  // not a wheel
    EXPECT_EQ(tyre.material, zone.normalmud);
}

}  // namespace
