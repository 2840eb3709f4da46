// The outcome triggers on real physics: a body carrying a trigger behaviour moves into goal
// zones, drag zones, hazard volumes and obstacles; cargo falls onto ground objects.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "fixtures/physics_fixture.h"
#include "front/LevelSelection3.h"
#include "platform/behaviour.h"
#include "platform/scene.h"
#include "platform/time.h"
#include "play/Detection.h"
#include "play/Detection1.h"
#include "play/Detection2.h"
#include "play/Detection22.h"
#include "play/Detection3.h"
#include "play/GamePlay.h"
#include "play/GamePlay1.h"
#include "play/GamePlay2.h"
#include "play/GamePlay22.h"
#include "play/GamePlay3.h"
#include "play/Zameen.h"
#include "play/Zameen1.h"
#include "play/Zameen2.h"
#include "play/Zameen22.h"

namespace {

// Both outcome flags of all five controllers. raisedFlags counts over this list, so a flag missing
// from it could be raised by the wrong trigger without any test noticing.
bool* const kFlags[] = {&GamePlay::iscompleted,   &GamePlay::isFailed,   &GamePlay1::iscompleted,
                        &GamePlay1::isFailed,     &GamePlay2::iscompleted, &GamePlay2::isFailed,
                        &GamePlay22::iscompleted, &GamePlay22::isFailed, &GamePlay3::iscompleted,
                        &GamePlay3::isFailed};

using AddTrigger = std::function<void(GameObject&)>;

// Turns a component type into a value, which lets the tables below list trigger types as ordinary
// data and attach them at run time.
template <class T>
AddTrigger add() {
    return [](GameObject& object) { object.addComponent<T>(); };
}

class OutcomeTriggersTest : public PhysicsFixture {
protected:
    // A truck-sized body without gravity, so the test alone moves it.
    GameObject& truck() {
        // Sizes are full lengths: the truck is 4 long and centred at z 0, so its front starts at z
        // 2 and its rear at z -2. The distances in the tests below build on this.
        GameObject& object = box("Truck", {0.0f, 1.0f, 0.0f}, {2.0f, 2.0f, 4.0f}, 1000.0f);
        object.setTag("Player");
        object.getComponent<Rigidbody>()->useGravity = false;
        return object;
    }
    Rigidbody& body(GameObject& object) { return *object.getComponent<Rigidbody>(); }

    // Centred on z at the truck's height and wider than the truck, so driving straight along z
    // cannot miss it. With the default depth, a zone at z 10 reaches from 8.5 to 11.5.
    GameObject& zone(const std::string& name, const char* tag, float z, float depth = 3.0f) {
        GameObject& object = trigger(name, {0.0f, 1.0f, z}, {8.0f, 4.0f, depth});
        object.setTag(tag);
        return object;
    }

    // Holds the truck's speed along +z for `seconds` of fixed steps, whatever drag it meets.
    void driveAhead(GameObject& truck, float speed, float seconds) {
        // The speed is set again before each step, so drag can act for one step at most and does
        // not add up. At 0.02 seconds a step, 1.4 seconds are about 70 steps.
        for (float t = 0.0f; t < seconds; t += Time::fixedDeltaTime) {
            body(truck).setVelocity({0.0f, 0.0f, speed});
            steps(1);
        }
    }

    // Counting raised flags, instead of only checking the expected one, also catches a trigger
    // that raises another controller's flag.
    static int raisedFlags() {
        int raised = 0;
        for (bool* flag : kFlags) raised += *flag ? 1 : 0;
        return raised;
    }
};

// The untimed and the timed cargo trucks' triggers treat the zones alike.
class CargoZones : public OutcomeTriggersTest, public ::testing::WithParamInterface<std::pair<const char*, AddTrigger>> {};

TEST_P(CargoZones, GoalZoneSetsNoIdeaAndSlowsTheTruckWhichDragZonesThenSet) {
    GameObject& car = truck();
    GetParam().second(car);
    body(car).drag = 0.3f;  // the scene's own
    zone("Goal", "parking", 10.0f);
    // The goal reaches from z 8.5 to 11.5 and the drag zone from 18 to 30. The gap of 6.5 is
    // longer than the truck's 4, so there is a stretch where it touches neither.
    zone("Drag", "truckdrag", 24.0f, 12.0f);

    driveAhead(car, 5.0f, 1.4f);  // front in the goal
    EXPECT_TRUE(Detection::NoIdea);
    EXPECT_FLOAT_EQ(body(car).drag, 9.0f);
    // At the end of this leg the rear must be past 11.5 and the front still short of 18. Changing
    // the speed, the time or a zone's place can break either condition.
    driveAhead(car, 5.0f, 1.6f);  // out of the goal, not yet in the drag zone
    EXPECT_FALSE(Detection::NoIdea);
    EXPECT_FLOAT_EQ(body(car).drag, 9.0f) << "leaving the goal keeps its drag";

    driveAhead(car, 5.0f, 1.4f);
    EXPECT_FLOAT_EQ(body(car).drag, 1.1f);
    // Coasting a second in the drag zone at 1.1: v / 1.022^50, a third of the speed.
    steps(50);
    // The tolerance also covers one extra step: the last step of driveAhead already damped the
    // speed, so the true value is nearer 5 / 1.022^51, about 1.65, than the formula's 1.68.
    EXPECT_NEAR(body(car).velocity().z, 5.0f / std::pow(1.0f + 1.1f * 0.02f, 50.0f), 0.05f);
    driveAhead(car, 5.0f, 2.0f);
    // Leaving the drag zone sets a third value instead of restoring the 0.3 the truck came with.
    EXPECT_FLOAT_EQ(body(car).drag, 0.05f);
    EXPECT_EQ(raisedFlags(), 0) << "zones of a cargo level raise no outcome flag";
}

TEST_P(CargoZones, StartClearsNoIdea) {
    // Set beforehand because the flag is static and false may just be its resting value. Only the
    // trigger's start can clear it here, as no zone exists.
    Detection::NoIdea = true;
    GetParam().second(truck());
    steps(1);
    EXPECT_FALSE(Detection::NoIdea);
}

INSTANTIATE_TEST_SUITE_P(Trucks, CargoZones,
                         ::testing::Values(std::pair{"Detection", add<Detection>()},
                                           std::pair{"Detection1", add<Detection1>()}),
                         [](const auto& tested) { return std::string(tested.param.first); });

struct ZoneCase {
    const char* name;
    AddTrigger trigger;
    const char* tag;
    bool solid;          // an obstacle body rather than a trigger volume
    bool* raised;        // the one flag raised, or none
    bool barrier;        // the "barrier" log line
};

class TruckTriggerTable : public OutcomeTriggersTest, public ::testing::WithParamInterface<ZoneCase> {};

// Each row drives one trigger type into one tagged object and checks the flags of all controllers,
// so the rows that expect nothing are as strict as the others.
TEST_P(TruckTriggerTable, RaisesOnlyItsControllersFlag) {
    const ZoneCase& c = GetParam();
    GameObject& car = truck();
    c.trigger(car);
    // A solid wall is reported as a collision and a zone as a trigger entry, which are separate
    // callbacks. The row has to pick the kind its tag is used with.
    if (c.solid) {
        GameObject& wall = ground({0.0f, 3.0f, 10.0f}, {8.0f, 3.0f, 1.0f});
        wall.setTag(c.tag);
    } else {
        zone("Zone", c.tag, 10.0f);
    }
    body(car).setVelocity({0.0f, 0.0f, 5.0f});  // coasts on, into the wall or through the zone
    // 150 steps are three seconds, or 15 units at an undamped 5 per second. The truck's rear then
    // ends near z 13, beyond a zone that stops at 11.5.
    steps(150);
    // A null pointer means that no flag is expected. The count below covers that case by demanding
    // zero, and otherwise demands that the expected flag is the only one.
    if (c.raised) {
        EXPECT_TRUE(*c.raised);
    }
    EXPECT_EQ(raisedFlags(), c.raised ? 1 : 0);
    EXPECT_EQ(logCount("barrier"), c.barrier ? 1u : 0u);
}

// The same tag does not mean the same thing everywhere: "enemy2" fails the parking and stunt
// levels but not the cargo ones, and "Enemy" fails all but the stunt level. The rows ending in
// Ignored hold these exceptions in place.
INSTANTIATE_TEST_SUITE_P(
    Tags, TruckTriggerTable,
    ::testing::Values(
        ZoneCase{"CargoObstacle", add<Detection>(), "Enemy", true, &GamePlay::isFailed, true},
        ZoneCase{"CargoHazardIgnored", add<Detection>(), "enemy2", false, nullptr, false},
        ZoneCase{"TimedCargoObstacle", add<Detection1>(), "Enemy", true, &GamePlay1::isFailed, true},
        ZoneCase{"TimedCargoHazardIgnored", add<Detection1>(), "enemy2", false, nullptr, false},
        ZoneCase{"ParkingGoal", add<Detection2>(), "parking", false, &GamePlay2::iscompleted, false},
        ZoneCase{"ParkingHazard", add<Detection2>(), "enemy2", false, &GamePlay2::isFailed, false},
        ZoneCase{"ParkingObstacle", add<Detection2>(), "Enemy", true, &GamePlay2::isFailed, true},
        ZoneCase{"TimedParkingGoal", add<Detection22>(), "parking", false, &GamePlay22::iscompleted, false},
        ZoneCase{"TimedParkingHazard", add<Detection22>(), "enemy2", false, &GamePlay22::isFailed, false},
        ZoneCase{"TimedParkingObstacle", add<Detection22>(), "Enemy", true, &GamePlay22::isFailed, true},
        ZoneCase{"StuntGoal", add<Detection3>(), "parking", false, &GamePlay3::iscompleted, false},
        ZoneCase{"StuntHazard", add<Detection3>(), "enemy2", false, &GamePlay3::isFailed, false},
        ZoneCase{"StuntObstacleIgnored", add<Detection3>(), "Enemy", true, nullptr, false},
        ZoneCase{"ParkingDragZoneIgnored", add<Detection2>(), "truckdrag", false, nullptr, false}),
    [](const auto& tested) { return std::string(tested.param.name); });

struct SprayCase {
    int levelNo;
    int shownSpray;  // 0: none
};

class StuntSpray : public OutcomeTriggersTest, public ::testing::WithParamInterface<SprayCase> {};

// The level number is set before the truck reaches the goal, and all ten sprays exist and start
// hidden, so the check can see both a missing spray and a wrong one.
TEST_P(StuntSpray, TheGoalShowsOnlyTheSprayOfTheCurrentLevel) {
    LevelSelection3::LevelssNo = GetParam().levelNo;
    GameObject& car = truck();
    auto& detection = car.addComponent<Detection3>();
    // The order ties entry i to the object "spray" plus i + 1. Swapping two entries would make the
    // test expect the wrong spray.
    GameObject* Detection3::*const fields[] = {&Detection3::spray1, &Detection3::spray2, &Detection3::spray3,
                                               &Detection3::spray4, &Detection3::spray5, &Detection3::spray6,
                                               &Detection3::spray7, &Detection3::spray8, &Detection3::spray9,
                                               &Detection3::spray10};
    for (int i = 0; i < 10; ++i) {
        GameObject& spray = scene().createObject("spray" + std::to_string(i + 1));
        spray.setActive(false);
        detection.*fields[i] = &spray;
    }
    zone("Goal", "parking", 10.0f);
    // The front has 6.5 units to go to the goal's edge at z 8.5, about 1.3 seconds at speed 5, so
    // 2.5 seconds leave ample room.
    driveAhead(car, 5.0f, 2.5f);
    EXPECT_TRUE(GamePlay3::iscompleted);
    // A shownSpray of 0 equals no i from 1 to 10, so in those rows all ten sprays must stay
    // hidden.
    for (int i = 1; i <= 10; ++i)
        EXPECT_EQ(scene().find("spray" + std::to_string(i))->activeSelf(), i == GetParam().shownSpray) << i;
}

// Levels 1 and 10 are the ends of the range, and 0 and 11 lie just outside it, where the goal
// still completes the level but shows no spray.
INSTANTIATE_TEST_SUITE_P(Levels, StuntSpray,
                         ::testing::Values(SprayCase{7, 7}, SprayCase{1, 1}, SprayCase{10, 10}, SprayCase{0, 0},
                                           SprayCase{11, 0}));

TEST_F(OutcomeTriggersTest, StuntGoalCompletesWithNoSprayAssigned) {
    // Level 3 has a spray field, which stays unassigned here. A level outside 1 to 10 would not
    // exercise the missing object.
    LevelSelection3::LevelssNo = 3;
    GameObject& car = truck();
    car.addComponent<Detection3>();
    zone("Goal", "parking", 10.0f);
    driveAhead(car, 5.0f, 2.5f);
    EXPECT_TRUE(GamePlay3::iscompleted);
}

struct GroundCase {
    const char* name;
    AddTrigger rule;
    bool* raised;
};

class GroundTable : public OutcomeTriggersTest, public ::testing::WithParamInterface<GroundCase> {};

TEST_P(GroundTable, CargoOnTheGroundFailsEveryTimeItTouches) {
    // The rule sits on the ground, not on the crate, so it is the ground that recognises cargo by
    // its "Box" tag.
    GetParam().rule(ground());
    GameObject& first = box("Crate1", {0.0f, 2.0f, 0.0f}, Vec3(0.6f), 30.0f);
    first.setTag("Box");
    // Sixty steps are 1.2 seconds, enough for the crate to fall from height 2 and then lie still
    // for a while. A rule that fired on continued contact would have logged more than once by
    // then.
    steps(60);
    EXPECT_TRUE(*GetParam().raised);
    EXPECT_EQ(raisedFlags(), 1);
    EXPECT_EQ(logCount("Failed"), 1u) << "a resting crate touches once";
    // Dropped 3 units to the side, so the 0.6 wide crates do not touch and the second line can
    // only come from the second crate meeting the ground.
    GameObject& second = box("Crate2", {3.0f, 2.0f, 0.0f}, Vec3(0.6f), 30.0f);
    second.setTag("Box");
    steps(60);
    EXPECT_EQ(logCount("Failed"), 2u) << "each touch writes the line again";
}

// One body has no cargo tag and the other is tagged as the player. Both land, so the rule has to
// tell them apart by tag and not by contact alone.
TEST_P(GroundTable, OtherBodiesOnTheGroundAreNotCargo) {
    GetParam().rule(ground());
    box("Rock", {0.0f, 2.0f, 0.0f});
    box("Truck", {3.0f, 2.0f, 0.0f}, {2.0f, 2.0f, 4.0f}, 1000.0f).setTag("Player");
    steps(60);
    EXPECT_EQ(raisedFlags(), 0);
    EXPECT_EQ(logCount("Failed"), 0u);
}

INSTANTIATE_TEST_SUITE_P(Rules, GroundTable,
                         ::testing::Values(GroundCase{"Cargo", add<Zameen>(), &GamePlay::isFailed},
                                           GroundCase{"TimedCargo", add<Zameen1>(), &GamePlay1::isFailed},
                                           GroundCase{"Parking", add<Zameen2>(), &GamePlay2::isFailed},
                                           GroundCase{"TimedParking", add<Zameen22>(), &GamePlay22::isFailed}),
                         [](const auto& tested) { return std::string(tested.param.name); });

TEST_F(OutcomeTriggersTest, AGoalCrossedWithinOneFrameIsEnteredAndLeftBeforeTheNextUpdate) {
    GameObject& car = truck();
    car.addComponent<Detection>();
    // The goal reaches only from z 2.75 to 3.25. At 60 units per second one step of 0.02 seconds
    // moves the truck 1.2 units, so its front, starting at z 2, reaches the goal within the first
    // steps.
    zone("Goal", "parking", 3.0f, 0.5f);
    body(car).setVelocity({0.0f, 0.0f, 60.0f});
    // One long frame of sixteen steps: the truck goes in and, slowed by the goal's drag, out again.
    runtime.runFrame(1.0f / 3.0f);
    // The position is the truck's centre and half its length is 2. The goal's far face is at 3 +
    // 0.25.
    EXPECT_GT(car.transform().position().z - 2.0f, 3.25f) << "the truck's rear is past the zone";
    EXPECT_FALSE(Detection::NoIdea) << "left again in the same frame";
    // NoIdea alone would also be false if the goal had been missed. The drag of 9 is set on entry
    // and kept on leaving, so it proves the truck went through.
    EXPECT_FLOAT_EQ(body(car).drag, 9.0f) << "but it was entered";
}

// Destroys its own object when its trigger is entered, the way a pick-up would.
struct VanishOnEnter : Behaviour {
    // The object goes away while its own callback is running and the truck's trigger has still to
    // handle the same contact. Both sides must cope with that in either order.
    void onTriggerEnter(Collider&) override { gameObject().scene().destroy(gameObject()); }
};

// Destroys its own object on its first contact.
struct VanishOnTouch : Behaviour {
    void onCollisionEnter(Collision&) override { gameObject().scene().destroy(gameObject()); }
};

// Covers a trigger entry and a solid contact in one run: the truck meets two vanishing zones while
// a crate vanishes on a ground that carries its own rule.
TEST_F(OutcomeTriggersTest, ObjectsDestroyedInTheirOwnCallbacksLeaveTheLevelRunning) {
    GameObject& car = truck();
    car.addComponent<Detection2>();
    GameObject& goal = zone("Goal", "parking", 10.0f);
    goal.addComponent<VanishOnEnter>();
    GameObject& hazard = zone("Hazard", "enemy2", 20.0f);
    hazard.addComponent<VanishOnEnter>();
    // Placed far below the truck, with the crate 30 units to the side, so the falling crate and
    // the driving truck never meet.
    ground({0.0f, -20.0f, 0.0f}).addComponent<Zameen2>();
    GameObject& crate = box("Crate", {30.0f, -18.0f, 0.0f}, Vec3(0.6f), 30.0f);
    crate.setTag("Box");
    crate.addComponent<VanishOnTouch>();

    // Five seconds at speed 5 are 25 units, which takes the truck through the goal at z 10 and the
    // hazard at z 20. The crate's short fall ends within the same time.
    driveAhead(car, 5.0f, 5.0f);
    EXPECT_EQ(scene().find("Goal"), nullptr);
    EXPECT_EQ(scene().find("Hazard"), nullptr);
    EXPECT_EQ(scene().find("Crate"), nullptr);
    // A truck that had been stopped or lost along with the zones would not get this far.
    EXPECT_GT(car.transform().position().z, 24.0f);
    steps(10);  // nothing is left to report about the gone objects
    EXPECT_EQ(scene().find("Goal"), nullptr);
}

}  // namespace
