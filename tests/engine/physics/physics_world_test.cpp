// The physics world: bodies fall and rest, drag, triggers and contacts reach behaviours,
// teleports are known at once, compound bodies, heightfields.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "fixtures/physics_fixture.h"
#include "platform/behaviour.h"
#include "platform/scene.h"
#include "platform/time.h"

namespace {

// Runs small scenes through the physics step and checks what transforms, behaviour callbacks and
// ray queries say afterwards. A test builds objects with the fixture's helpers, advances them with
// steps(n), at 0.02 s a step, and then reads positions, casts rays or counts log lines. ContactLog
// writes each callback as a line with the receiver's name first, such as "Zone enter Mover", into
// one vector shared by the loggers of a test, so the order of events between objects can be
// checked too. Its pointer starts null and must be set before a callback arrives, which log()
// does.
struct ContactLog : Behaviour {
    std::vector<std::string>* lines = nullptr;
    void onTriggerEnter(Collider& other) override {
        lines->push_back(gameObject().name() + " enter " + other.gameObject().name());
    }
    void onTriggerStay(Collider& other) override {
        lines->push_back(gameObject().name() + " stay " + other.gameObject().name());
    }
    void onTriggerExit(Collider& other) override {
        lines->push_back(gameObject().name() + " exit " + other.gameObject().name());
    }
    void onCollisionEnter(Collision& collision) override {
        lines->push_back(gameObject().name() + " hit " + collision.gameObject->name());
    }
};

class PhysicsWorldTest : public PhysicsFixture {
protected:
    std::vector<std::string> lines;
    // Call this before the first step whose events matter. The pointer is set right after the
    // component is added, so no step can run with it still null.
    ContactLog& log(GameObject& object) {
        auto& logger = object.addComponent<ContactLog>();
        logger.lines = &lines;
        return logger;
    }
    // Matches whole lines, so receiver and other must be in the right order: "Zone enter Mover"
    // does not count "Mover enter Zone".
    std::size_t count(const std::string& line) const {
        return static_cast<std::size_t>(std::count(lines.begin(), lines.end(), line));
    }
};

TEST_F(PhysicsWorldTest, ABoxFallsAndRestsOnTheGroundReportingOneFirstContact) {
    ground();
    GameObject& crate = box("Crate", {0.0f, 3.0f, 0.0f});
    log(crate);
    // 150 steps are 3 s, time enough to fall 2.5 m and settle with the crate's centre half a metre
    // above the ground.
    steps(150);
    EXPECT_NEAR(crate.transform().position().y, 0.5f, 0.02f);
    EXPECT_NEAR(crate.getComponent<Rigidbody>()->velocity().y, 0.0f, 0.05f);
    EXPECT_EQ(count("Crate hit Ground"), 1u) << "only the first contact of a resting pair is reported";
}

// The expected rule is v / (1 + drag * dt): 10 / 1.04 is about 9.615 after one step. Bullet's own
// damping is clamped to 0..1 and applied as a power of the time, so a drag of 2 could not give
// this through it.
TEST_F(PhysicsWorldTest, LinearDragDividesVelocityEveryStep) {
    GameObject& floating = box("Floating", {0.0f, 10.0f, 0.0f});
    auto& body = *floating.getComponent<Rigidbody>();
    body.useGravity = false;
    body.drag = 2.0f;
    floating.setActive(false);  // rejoins without gravity
    floating.setActive(true);
    body.setVelocity({10.0f, 0.0f, 0.0f});
    steps(1);
    EXPECT_NEAR(body.velocity().x, 10.0f / (1.0f + 2.0f * 0.02f), 1e-4f);
    body.drag = 0.0f;  // read every step
    steps(1);
    // The same value as before: with no drag and no gravity, the second step must leave the
    // velocity alone.
    EXPECT_NEAR(body.velocity().x, 10.0f / (1.0f + 2.0f * 0.02f), 1e-4f);
}

TEST_F(PhysicsWorldTest, TriggerReportsEnterStayAndExitToBothSides) {
    GameObject& zone = trigger("Zone", {0.0f, 0.0f, 5.0f}, {4.0f, 4.0f, 2.0f});
    log(zone);
    GameObject& mover = box("Mover", {0.0f, 0.0f, 0.0f});
    log(mover);
    auto& body = *mover.getComponent<Rigidbody>();
    body.useGravity = false;
    // Leaves and rejoins the world so that the body joins with gravity off, as in the drag test.
    // Otherwise it would fall on its way to the zone.
    mover.setActive(false);
    mover.setActive(true);
    body.setVelocity({0.0f, 0.0f, 5.0f});  // through the 2 m zone (3 m with the box) in about 0.6 s
    steps(100);
    EXPECT_EQ(count("Zone enter Mover"), 1u);
    EXPECT_EQ(count("Mover enter Zone"), 1u);
    EXPECT_EQ(count("Zone exit Mover"), 1u);
    EXPECT_EQ(count("Mover exit Zone"), 1u);
    // At 0.1 m a step the boxes overlap while the mover's centre goes from z = 3.5 to 6.5, about
    // 30 steps. One of them gives the enter and the rest give stays, so 20 leaves room for
    // rounding at both ends.
    EXPECT_GE(count("Zone stay Mover"), 20u);
    EXPECT_EQ(count("Mover hit Zone"), 0u) << "a trigger is not a solid";
    EXPECT_NEAR(mover.transform().position().z, 10.0f, 0.1f) << "a trigger does not stop what passes through";
    const auto enter = std::find(lines.begin(), lines.end(), "Zone enter Mover");
    const auto exit = std::find(lines.begin(), lines.end(), "Zone exit Mover");
    EXPECT_LT(enter, exit);
}

// Destroys an object from inside the trigger callback. The destroy takes effect at the end of the
// frame, so setActive(false) follows at once to silence the target for events still waiting in the
// same step.
struct DestroyOnEnter : Behaviour {
    bool destroyOther = false;
    void onTriggerEnter(Collider& other) override {
        GameObject& target = destroyOther ? other.gameObject() : gameObject();
        gameObject().scene().destroy(target);
        target.setActive(false);
    }
};

TEST_F(PhysicsWorldTest, AnObjectDestroyedInItsOwnCallbackHearsNothingMore) {
    // The ground lies far below, so in these 5 steps the boxes cannot reach it and only the zone
    // has events to report.
    ground({0.0f, -10.0f, 0.0f});
    GameObject& zone = trigger("Zone", {0.0f, 0.0f, 0.0f}, {10.0f, 10.0f, 10.0f});
    zone.addComponent<DestroyOnEnter>();
    log(zone);
    GameObject& first = box("First", {0.0f, 0.0f, 0.0f});
    // Both boxes start inside the zone, which reaches 5 m each way from the origin, so two enters
    // fall due in the same step and the second finds the zone already destroyed.
    GameObject& second = box("Second", {2.0f, 0.0f, 0.0f});
    log(first);
    log(second);
    steps(5);
    EXPECT_EQ(scene().find("Zone"), nullptr) << "destroyed at the end of its frame";
    // At most one, not exactly one: the destroying component was added before the logger, and the
    // test leaves open whether the logger still hears the event that ended the zone.
    EXPECT_LE(count("Zone enter First") + count("Zone enter Second"), 1u)
        << "after its own destroy the zone hears no later event of the same step";
    EXPECT_EQ(count("Zone stay First") + count("Zone stay Second"), 0u);
}

// The step updates the bounds of moving bodies only; the list of those follows bodies that join
// and leave while the world runs.
TEST_F(PhysicsWorldTest, BodiesThatJoinOrLeaveMidRunAreFoundWhereTheyComeToRest) {
    ground();
    GameObject& early = box("Early", {0.0f, 4.0f, 0.0f});
    GameObject& leaving = box("Leaving", {-5.0f, 4.0f, 0.0f});
    steps(5);
    // Joins after the world has run for 5 steps, so the list of moving bodies has to take in a
    // newcomer while others are falling.
    GameObject& late = box("Late", {5.0f, 6.0f, 0.0f});
    steps(150);
    Physics::RaycastHit hit;
    for (const GameObject* crate : {&early, &late}) {
        const Vec3 at = crate->transform().position();
        SCOPED_TRACE(crate->name());
        EXPECT_NEAR(at.y, 0.5f, 0.02f);  // fallen and resting
        // The ray starts 5 m above the crate's resting centre and should meet its top at y = 1.
        // Had the bounds stayed at the height where the crate joined, the ray query could pass it
        // by.
        ASSERT_TRUE(Physics::raycast(at + Vec3(0.0f, 5.0f, 0.0f), {0.0f, -1.0f, 0.0f}, 10.0f, hit));
        EXPECT_EQ(hit.collider, crate->getComponent<Collider>()) << "its bounds came down with it";
        EXPECT_NEAR(hit.point.y, 1.0f, 1e-3f);
    }
    // This crate joined between the other two, so its removal is neither that of the first nor of
    // the latest body. Another then joins, to show that the list still works after a loss.
    scene().destroy(leaving);
    GameObject& last = box("Last", {0.0f, 6.0f, 5.0f});
    steps(150);
    ASSERT_TRUE(Physics::raycast({-5.0f, 5.0f, 0.0f}, {0.0f, -1.0f, 0.0f}, 10.0f, hit));
    EXPECT_NEAR(hit.point.y, 0.0f, 1e-3f) << "the crate that left is gone from the world";
    ASSERT_TRUE(Physics::raycast({0.0f, 5.0f, 5.0f}, {0.0f, -1.0f, 0.0f}, 10.0f, hit));
    EXPECT_EQ(hit.collider, last.getComponent<Collider>());
    EXPECT_NEAR(hit.point.y, 1.0f, 1e-3f);
}

TEST_F(PhysicsWorldTest, ATeleportedBodyIsKnownToBulletAtOnce) {
    ground();
    GameObject& crate = box("Crate", {0.0f, 0.5f, 0.0f});
    steps(10);
    auto& body = *crate.getComponent<Rigidbody>();
    body.setVelocity({3.0f, 0.0f, 0.0f});
    crate.transform().setPosition({40.0f, 0.5f, -20.0f});
    // Without this the 3 m/s set above would carry the crate up to 0.6 m in the 10 steps below,
    // and the last check allows only 1 mm.
    body.stop();
    EXPECT_EQ(body.velocity(), Vec3(0.0f));
    Physics::RaycastHit hit;
    // No step runs between the move and this ray, so setPosition itself must have brought both the
    // body and its bounds to the new place.
    ASSERT_TRUE(Physics::raycast({40.0f, 5.0f, -20.0f}, {0.0f, -1.0f, 0.0f}, 10.0f, hit));
    EXPECT_EQ(hit.collider, crate.getComponent<Collider>()) << "the ray meets the crate where it now is";
    EXPECT_NEAR(hit.point.y, 1.0f, 1e-3f);
    steps(10);
    EXPECT_NEAR(crate.transform().position().x, 40.0f, 1e-3f);
}

TEST_F(PhysicsWorldTest, AStaticRayPassesBodiesAndTriggersAndStopsAtTheFirstStaticSolid) {
    GameObject& floor = ground();
    GameObject& crate = box("Crate", {0.0f, 3.0f, 0.0f});
    GameObject& lift = box("Lift", {0.0f, 6.0f, 0.0f}, Vec3(2.0f, 0.5f, 2.0f));
    // Bullet's isStaticOrKinematicObject is true for kinematic bodies as well, so a static ray
    // cannot tell the lift from the floor by that test alone.
    lift.getComponent<Rigidbody>()->isKinematic = true;
    trigger("Mist", {0.0f, 8.0f, 0.0f}, Vec3(4.0f));
    crate.getComponent<Rigidbody>()->isKinematic = true;  // held where it is, a body all the same
    steps(1);
    const Vec3 from(0.0f, 12.0f, 0.0f), down(0.0f, -1.0f, 0.0f);
    Physics::RaycastHit hit;
    // The ray goes down through the mist (y from 10 to 6) and must stop at the lift, not at the
    // trigger around and above it.
    ASSERT_TRUE(Physics::raycast(from, down, 20.0f, hit));
    EXPECT_EQ(hit.collider, lift.getComponent<Collider>()) << "an ordinary ray stops at the first body";
    ASSERT_TRUE(Physics::raycastStatic(from, down, 20.0f, hit));
    EXPECT_EQ(hit.collider, floor.getComponent<Collider>());
    EXPECT_NEAR(hit.distance, 12.0f, 1e-3f);
    // The floor's top is 12 m below the start, so 11.5 m ends half a metre short of it.
    EXPECT_FALSE(Physics::raycastStatic(from, down, 11.5f, hit)) << "the floor lies beyond a shorter ray";
    EXPECT_FALSE(Physics::raycastStatic({50.0f, 12.0f, 300.0f}, down, 20.0f, hit)) << "beside the floor";
}

TEST_F(PhysicsWorldTest, ABodyWithChildCollidersIsOneCompoundAndRaysNameTheChild) {
    ground();
    GameObject& cart = scene().createObject("Cart");
    cart.transform().setPosition({0.0f, 2.0f, 0.0f});
    cart.addComponent<Rigidbody>().mass = 100.0f;
    cart.addComponent<Collider>().size = {2.0f, 0.5f, 4.0f};
    GameObject& mast = scene().createObject("Mast", &cart);
    mast.transform().setLocalPosition({0.0f, 1.25f, 1.5f});
    mast.addComponent<Collider>().size = {0.5f, 2.0f, 0.5f};
    steps(100);
    // The mast has a collider but no Rigidbody of its own, so it must become part of the cart's
    // body and not a third object.
    EXPECT_EQ(world().collisionObjectCount(), 2u) << "ground and one body";
    // The cart's box is 0.5 m high and rests with its centre at 0.25. The mast sits 1.25 above
    // that, at 1.5, with its foot exactly on the cart's top.
    EXPECT_NEAR(cart.transform().position().y, 0.25f, 0.03f);
    EXPECT_NEAR(mast.transform().position().y, 1.5f, 0.03f) << "the child rides on its body";
    Physics::RaycastHit hit;
    // At z = 1.5 the ray comes down on the mast, and at z = -1.5 it meets the cart's own box. Both
    // belong to one body, so the collider in the hit has to come from the child that was met.
    ASSERT_TRUE(Physics::raycast({0.0f, 10.0f, 1.5f}, {0.0f, -1.0f, 0.0f}, 20.0f, hit));
    EXPECT_EQ(hit.collider, mast.getComponent<Collider>());
    ASSERT_TRUE(Physics::raycast({0.0f, 10.0f, -1.5f}, {0.0f, -1.0f, 0.0f}, 20.0f, hit));
    EXPECT_EQ(hit.collider, cart.getComponent<Collider>());
}

TEST_F(PhysicsWorldTest, HeightfieldIsSolidWhereItsGridSays) {
    // 5 x 5 samples 10 m apart, rising 1 m per column along +x: at x = 5 the ground is at 2.5 m.
    auto geometry = std::make_shared<ColliderGeometry>();
    geometry->rows = geometry->columns = 5;
    geometry->cellSize = 10.0f;
    for (int r = 0; r < 5; ++r)
        for (int c = 0; c < 5; ++c) geometry->heights.push_back(static_cast<float>(c));
    GameObject& terrain = scene().createObject("Terrain");
    terrain.transform().setPosition({100.0f, 20.0f, 0.0f});
    auto& collider = terrain.addComponent<Collider>();
    collider.shape = ColliderShape::Heightfield;
    collider.geometry = geometry;
    Physics::RaycastHit hit;
    // The grid is centred on the object in x and z, while its heights count up from the object's
    // y. x = 105 lies halfway between column 2 (x = 100, height 2) and column 3 (x = 110, height
    // 3), so the ground is at 20 + 2.5. No step has run, so the query must already know the field.
    ASSERT_TRUE(Physics::raycast({105.0f, 40.0f, 3.0f}, {0.0f, -1.0f, 0.0f}, 50.0f, hit));
    EXPECT_NEAR(hit.point.y, 22.5f, 1e-3f);
    EXPECT_EQ(hit.collider, &collider);
}

TEST_F(PhysicsWorldTest, RaysPassThroughTriggers) {
    ground();
    trigger("Zone", {0.0f, 2.0f, 0.0f}, {4.0f, 4.0f, 4.0f});
    Physics::RaycastHit hit;
    // The zone fills y from 0 to 4, so the ray has to cross all of it to reach the ground.
    ASSERT_TRUE(Physics::raycast({0.0f, 10.0f, 0.0f}, {0.0f, -1.0f, 0.0f}, 20.0f, hit));
    EXPECT_NEAR(hit.point.y, 0.0f, 1e-3f);
}

// A wheel's hub (a sphere of radius 0.3) about a 4 m box volume centred at the origin: deep inside,
// just in and just out through a face, and off a corner where the bounds overlap but the sphere
// stays clear. On its own body and as a child of a compound, as on the truck.
struct HubPlace {
    const char* where;
    Vec3 centre;
    bool inside;
};

TEST_F(PhysicsWorldTest, ASphereIsInABoxVolumeExactlyWhenItOverlapsIt) {
    // The box reaches 2 m and the sphere 0.3 m, so a face is touched at 2.30. Off the edge at
    // (2.25, 2.25) the distance is 0.25 * sqrt(2), about 0.354, which is clear although the bounds
    // overlap by 5 cm. In the last row it is 0.28, which is 2 cm in.
    const HubPlace places[] = {
        {"deep inside", {0.5f, -0.5f, 0.2f}, true},
        {"at the centre", {0.0f, 0.0f, 0.0f}, true},
        {"2 cm into a face", {2.28f, 0.0f, 0.0f}, true},
        {"2 cm clear of a face", {2.32f, 0.0f, 0.0f}, false},
        {"off a corner, bounds overlapping", {2.25f, 2.25f, 0.0f}, false},
        {"over an edge, 2 cm in", {2.0f + 0.28f * std::sqrt(0.5f), 2.0f + 0.28f * std::sqrt(0.5f), 0.0f}, true},
    };
    GameObject& zone = trigger("Zone", {0.0f, 0.0f, 0.0f}, {4.0f, 4.0f, 4.0f});
    log(zone);
    for (const bool onCompound : {false, true}) {
        for (const HubPlace& place : places) {
            SCOPED_TRACE(std::string(place.where) + (onCompound ? ", on a compound" : ", on its own body"));
            // The zone lives through all the rounds, so lines from the previous round, its exit
            // included, must go before counting starts.
            lines.clear();
            GameObject& carrier = scene().createObject(onCompound ? "Carrier" : "Hub");
            auto& body = carrier.addComponent<Rigidbody>();
            body.useGravity = false;
            GameObject* hub = &carrier;
            if (onCompound) {
                // The chassis stays 6 m clear of the zone; the hub hangs from it.
                carrier.transform().setPosition(place.centre + Vec3(0.0f, 0.0f, 8.0f));
                carrier.addComponent<Collider>().size = {1.0f, 1.0f, 1.0f};
                hub = &scene().createObject("Hub", &carrier);
                // The -8 here undoes the carrier's +8, which puts the hub's centre exactly at the
                // place under test.
                hub->transform().setLocalPosition({0.0f, 0.0f, -8.0f});
            } else {
                carrier.transform().setPosition(place.centre);
            }
            auto& sphere = hub->addComponent<Collider>();
            sphere.shape = ColliderShape::Sphere;
            // The size is the diameter: 0.6 gives the radius of 0.3 the places are worked out for.
            sphere.size = Vec3(0.6f);
            steps(3);
            // The hub is named in both rounds, so on a compound the event must carry the child's
            // collider and not the carrier's.
            EXPECT_EQ(count("Zone enter Hub"), place.inside ? 1u : 0u);
            // Of the three steps the first gives the enter and the other two a stay each.
            EXPECT_EQ(count("Zone stay Hub"), place.inside ? 2u : 0u);
            scene().destroy(carrier);
            // Lets the world drop the carrier before the next one comes, so that the next hub
            // starts with an empty zone.
            steps(1);
        }
    }
}

}  // namespace

// Bullet's own casts come out centimetres off a 6 km road, or miss it; wheels stood on that.
TEST_F(PhysicsWorldTest, RaysMeetLongAndTurnedBoxesExactly) {
    // 6000 m along z, so the ground ends at z = 3000: the ray at 2999 must still hit and the one
    // at 3001 must miss.
    ground(Vec3(0.0f), {200.0f, 1.0f, 6000.0f});
    GameObject& ramp = scene().createObject("Ramp");
    ramp.transform().setPosition({50.0f, 0.0f, 0.0f});
    ramp.transform().setEulerAngles({0.0f, 0.0f, 45.0f});
    ramp.addComponent<Collider>().size = {4.0f, 4.0f, 1000.0f};
    steps(1);
    Physics::RaycastHit hit;
    for (const float z : {0.0f, -100.0f, -200.0f, -1000.0f, -2500.0f, 2999.0f}) {
        ASSERT_TRUE(Physics::raycast({0.0f, 2.0f, z}, {0.0f, -1.0f, 0.0f}, 5.0f, hit)) << z;
        EXPECT_NEAR(hit.point.y, 0.0f, 1e-3f) << z;
        EXPECT_NEAR(hit.normal.y, 1.0f, 1e-5f) << z;
        EXPECT_NEAR(hit.distance, 2.0f, 1e-3f) << z;
        EXPECT_EQ(hit.collider->gameObject().name(), "Ground");
    }
    EXPECT_FALSE(Physics::raycast({0.0f, 2.0f, 3001.0f}, {0.0f, -1.0f, 0.0f}, 5.0f, hit)) << "past its end";
    EXPECT_FALSE(Physics::raycast({0.0f, 2.0f, 0.0f}, {0.0f, -1.0f, 0.0f}, 1.5f, hit)) << "short of it";
    // The turned box's top edge is at y = 2 * sqrt(2); from the side, its face leans at 45 degrees.
    ASSERT_TRUE(Physics::raycast({50.0f, 10.0f, 300.0f}, {0.0f, -1.0f, 0.0f}, 20.0f, hit));
    EXPECT_NEAR(hit.point.y, 2.0f * std::sqrt(2.0f), 1e-3f);
    // At y = 0 the turned box's left edge is at x = 50 - 2 * sqrt(2), about 47.17. Its upper left
    // face leans at 45 degrees, so 1 m higher the ray meets it 1 m further in, at about 48.17. The
    // normal points back and up in equal parts.
    ASSERT_TRUE(Physics::raycast({40.0f, 1.0f, -300.0f}, {1.0f, 0.0f, 0.0f}, 20.0f, hit));
    EXPECT_NEAR(hit.point.x, 50.0f - 2.0f * std::sqrt(2.0f) + 1.0f, 1e-3f);
    EXPECT_NEAR(hit.normal.x, -std::sqrt(0.5f), 1e-4f);
    EXPECT_NEAR(hit.normal.y, std::sqrt(0.5f), 1e-4f);
}
