// Rays tested against the leaves gathered around them meet exactly what the world's own ray test
// meets: the same object, child, fraction, point and normal, in a small world with both of the
// broadphase's trees in use.

#include <gtest/gtest.h>

#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>
#include <btBulletDynamicsCommon.h>

#include <memory>
#include <vector>

#include "engine/physics/collision_groups.h"
#include "engine/physics/nearby_leaves.h"
#include "engine/physics/wheel_raycaster.h"

namespace {

// Builds one small Bullet world and sends the same rays through it twice: once with the world's
// own rayTest, once with the leaves gathered by engine::NearbyLeaves, and asks for equal answers.
// The fixture puts a sloping field, blocks, a turned block, a trigger volume and two moving bodies
// into the broadphase, then steps the world before a test begins. A test gathers first and casts
// afterwards, with no step in between, since a step puts the gathered leaves out of date.
constexpr int kPosts = 9;

class NearbyLeavesTest : public ::testing::Test {
protected:
    NearbyLeavesTest() {
        // A field of 8 x 8 one-metre cells rising along x, centred on the origin.
        for (int z = 0; z < kPosts; ++z)
            for (int x = 0; x < kPosts; ++x) heights_.push_back(0.1f * static_cast<float>(x));
        // Bullet keeps the pointer to the heights and makes no copy, so heights_ must be full
        // before this line and must not grow or go away while field_ lives.
        field_ = std::make_unique<btHeightfieldTerrainShape>(kPosts, kPosts, heights_.data(), 1.0f, 0.0f, 0.8f, 1,
                                                             PHY_FLOAT, false);
        // Bullet centres a heightfield on its height range. Half of 0.8 is 0.4, so the ground lies
        // at y = 0 at x = -4 and at y = 0.4 at x = 0.
        addStatic(*field_, {0, 0.4f, 0});
        addStatic(box_, {2, 1.0f, 2});                         // a block on the field
        // The first block spans x from 1.5 to 2.5 and this one 2.0 to 3.0, with both tops at y =
        // 1.5. A ray down at x = 2.5 can thus meet two objects at the same fraction.
        addStatic(box_, {2.5f, 1.0f, 2});                      // another, its top level with the first
        addStatic(box_, {-2, 1.2f, -2}, btQuaternion(btVector3(0, 1, 0), 0.6f));  // turned
        btCollisionObject& volume = addStatic(box_, {-2, 0.8f, 2});             // a water volume
        volume.setCollisionFlags(volume.getCollisionFlags() | btCollisionObject::CF_NO_CONTACT_RESPONSE);
        // The group is written on the broadphase proxy, which exists only once addStatic has added
        // the object. No body has joined yet, so no pair was made under the old group.
        volume.getBroadphaseHandle()->m_collisionFilterGroup = engine::group::Trigger;
        chassis_ = addBody(box_, {0, 3.0f, 0});
        ball_ = addBody(ballShape_, {-1, 2.0f, -1});
        // Statics move into the tree of fixed objects over the first steps; bodies stay moving.
        for (int i = 0; i < 4; ++i) world_.stepSimulation(1.0f / 60.0f, 0, 1.0f / 60.0f);
    }
    // Empties the world while its objects still exist: statics_ and bodies_ are declared after
    // world_ and so die before it, and the world's destructor would read them. Going from the last
    // index down keeps the remaining indices valid as the array shrinks.
    ~NearbyLeavesTest() override {
        for (int i = world_.getNumCollisionObjects() - 1; i >= 0; --i)
            world_.removeCollisionObject(world_.getCollisionObjectArray()[i]);
    }

    // The transform is set before the object is added because Bullet works out the proxy's bounds
    // on adding. The reference stays good as statics_ grows, since the vector holds pointers.
    btCollisionObject& addStatic(btCollisionShape& shape, const btVector3& at, const btQuaternion& turn = {0, 0, 0, 1}) {
        statics_.push_back(std::make_unique<btCollisionObject>());
        btCollisionObject& object = *statics_.back();
        object.setCollisionShape(&shape);
        object.setWorldTransform(btTransform(turn, at));
        world_.addCollisionObject(&object, engine::group::Static, engine::group::Dynamic);
        return object;
    }
    btRigidBody* addBody(btCollisionShape& shape, const btVector3& at) {
        btVector3 inertia;
        shape.calculateLocalInertia(1.0f, inertia);
        bodies_.push_back(std::make_unique<btRigidBody>(1.0f, nullptr, &shape, inertia));
        btRigidBody* body = bodies_.back().get();
        body->setWorldTransform(btTransform(btQuaternion(0, 0, 0, 1), at));
        body->setGravity(btVector3(0, 0, 0));
        body->setActivationState(DISABLE_DEACTIVATION);
        world_.addRigidBody(body, engine::group::Dynamic, engine::group::Static | engine::group::Dynamic);
        // addRigidBody gives a body the world's gravity, so zero has to be set again after it.
        // Otherwise both bodies would fall during the fixture's steps and the rays aimed at them
        // would miss.
        body->setGravity(btVector3(0, 0, 0));
        return body;
    }

    btDefaultCollisionConfiguration configuration_;
    btCollisionDispatcher dispatcher_{&configuration_};
    btDbvtBroadphase broadphase_;
    btSequentialImpulseConstraintSolver solver_;
    btDiscreteDynamicsWorld world_{&dispatcher_, &broadphase_, &solver_, &configuration_};
    std::vector<float> heights_;
    // Held by pointer because the shape can only be built once the constructor has filled
    // heights_.
    std::unique_ptr<btHeightfieldTerrainShape> field_;
    btBoxShape box_{btVector3(0.5f, 0.5f, 0.5f)};
    btSphereShape ballShape_{0.4f};
    std::vector<std::unique_ptr<btCollisionObject>> statics_;
    std::vector<std::unique_ptr<btRigidBody>> bodies_;
    // Borrowed from bodies_, which owns both bodies.
    btRigidBody* chassis_ = nullptr;
    btRigidBody* ball_ = nullptr;
};

struct RayCase {
    const char* what;
    btVector3 from, to;
};

// Values are compared for equality, without a tolerance, so a different choice between two
// touching blocks or a slightly different fraction fails the row.
TEST_F(NearbyLeavesTest, RaysMeetWhatTheWorldsRayTestMeets) {
    const RayCase cases[] = {
        {"straight down onto the field", {0.3f, 2.5f, 0.2f}, {0.3f, -1.0f, 0.2f}},
        {"down onto a block", {2.1f, 2.5f, 2.1f}, {2.1f, 0.0f, 2.1f}},
        {"down where two blocks' tops meet", {2.5f, 2.5f, 2.2f}, {2.5f, 0.0f, 2.2f}},
        {"down onto the turned block's corner", {-1.5f, 2.5f, -2.4f}, {-1.5f, 0.0f, -2.4f}},
        {"through the water volume to the field", {-2.0f, 2.5f, 2.0f}, {-2.0f, -1.0f, 2.0f}},
        {"down through the chassis itself", {0.0f, 3.4f, 0.0f}, {0.0f, 1.5f, 0.0f}},
        {"slanting into the ball", {0.0f, 2.2f, 0.0f}, {-2.0f, 1.8f, -2.0f}},
        {"starting inside a block", {2.0f, 1.0f, 2.0f}, {2.0f, -1.0f, 2.0f}},
        {"short of everything", {1.0f, 2.8f, -1.0f}, {1.0f, 2.6f, -1.0f}},
        {"along the field, level", {-3.9f, 0.45f, 1.0f}, {3.9f, 0.45f, 1.0f}},
    };
    engine::NearbyLeaves nearby;
    nearby.gather(broadphase_, {0.0f, 3.0f, 0.0f}, {0.0f, 1.0f, 0.0f}, 5.0f);
    ASSERT_TRUE(nearby.current(broadphase_));
    for (const RayCase& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(nearby.covers(c.from, c.to));
        engine::SolidRayCallback expected(c.from, c.to, chassis_);
        world_.rayTest(c.from, c.to, expected);
        engine::SolidRayCallback found(c.from, c.to, chassis_);
        nearby.rayTest(c.from, c.to, found);
        ASSERT_EQ(found.hasHit(), expected.hasHit());
        EXPECT_EQ(found.m_collisionObject, expected.m_collisionObject);
        EXPECT_EQ(found.childIndex, expected.childIndex);
        EXPECT_EQ(found.m_closestHitFraction, expected.m_closestHitFraction);
        // Object, child and fraction are compared for a miss too, but point and normal mean
        // something only after a hit.
        if (!expected.hasHit()) continue;
        for (int axis = 0; axis < 3; ++axis) {
            EXPECT_EQ(found.m_hitPointWorld[axis], expected.m_hitPointWorld[axis]);
            EXPECT_EQ(found.m_hitNormalWorld[axis], expected.m_hitNormalWorld[axis]);
        }
    }
}

TEST_F(NearbyLeavesTest, AFewRaysHitSomethingAndTheChassisIsSkipped) {
    // Guards the table above against a world in which every ray misses.
    engine::NearbyLeaves nearby;
    nearby.gather(broadphase_, {0.0f, 3.0f, 0.0f}, {0.0f, 1.0f, 0.0f}, 5.0f);
    engine::SolidRayCallback down({2.1f, 2.5f, 2.1f}, {2.1f, 0.0f, 2.1f}, chassis_);
    nearby.rayTest({2.1f, 2.5f, 2.1f}, {2.1f, 0.0f, 2.1f}, down);
    ASSERT_TRUE(down.hasHit());
    EXPECT_NEAR(down.m_hitPointWorld.y(), 1.5f, 0.05f);  // the block's top
    engine::SolidRayCallback self({0.0f, 3.4f, 0.0f}, {0.0f, 1.5f, 0.0f}, chassis_);
    nearby.rayTest({0.0f, 3.4f, 0.0f}, {0.0f, 1.5f, 0.0f}, self);
    EXPECT_FALSE(self.hasHit());  // the field is below 1.5 m there, the chassis is skipped
    // The ray's midpoint is (-1, 2, -1), the ball's very centre. It passes under the chassis,
    // whose bottom is at 2.5.
    engine::SolidRayCallback ball({0.0f, 2.2f, 0.0f}, {-2.0f, 1.8f, -2.0f}, chassis_);
    nearby.rayTest({0.0f, 2.2f, 0.0f}, {-2.0f, 1.8f, -2.0f}, ball);
    EXPECT_EQ(ball.m_collisionObject, ball_);
}

TEST_F(NearbyLeavesTest, LeavesServeOneStepAndOnlyRaysInsideTheirBox) {
    engine::NearbyLeaves nearby;
    EXPECT_FALSE(nearby.current(broadphase_));
    EXPECT_FALSE(nearby.covers({0, 2, 0}, {0, 1, 0}));
    nearby.gather(broadphase_, {0.0f, 3.0f, 0.0f}, {0.0f, 1.0f, 0.0f}, 2.0f);
    // Makes sure the answers below come from a set that holds leaves.
    EXPECT_GT(nearby.size(), 0u);
    EXPECT_TRUE(nearby.current(broadphase_));
    // The three answers fit a box around both given points, reaching 2 m past them: x from -2 to 2
    // and y from -1 to 5. So x = 1.9 with y = -0.9 is inside, while x = 2.5 and y = -1.5 are not.
    EXPECT_TRUE(nearby.covers({1.9f, 3.0f, 1.9f}, {1.9f, -0.9f, 1.9f}));
    EXPECT_FALSE(nearby.covers({1.9f, 3.0f, 1.9f}, {2.5f, 0.0f, 1.9f}));   // leaves the box
    EXPECT_FALSE(nearby.covers({0.0f, 3.0f, 0.0f}, {0.0f, -1.5f, 0.0f}));  // too long
    // With 0 as the substep limit Bullet takes the whole time given as one step.
    world_.stepSimulation(1.0f / 60.0f, 0, 1.0f / 60.0f);
    EXPECT_FALSE(nearby.current(broadphase_));  // the trees may have changed in the step
}

}  // namespace
