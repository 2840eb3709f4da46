// Bullet's small blocks are kept and handed out again: a body meeting boxes it never met before
// takes nothing from the heap once the hooks are in, and large blocks still come and go.

#include <gtest/gtest.h>

#include <LinearMath/btAlignedAllocator.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/physics/bullet_heap.h"

namespace {

using engine::bullet_heap::heapAllocations;

class BulletHeapTest : public ::testing::Test {
protected:
    void SetUp() override { engine::bullet_heap::install(); }
};

TEST_F(BulletHeapTest, AFreedSmallBlockIsHandedOutAgain) {
    for (const int size : {8, 40, 100, 200, 480}) {
        SCOPED_TRACE(size);
        void* first = btAlignedAlloc(size, 16);
        btAlignedFree(first);
        const long long before = heapAllocations();
        void* again = btAlignedAlloc(size, 16);
        EXPECT_EQ(again, first);
        EXPECT_EQ(heapAllocations(), before);
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(again) % 16, 0u);
        btAlignedFree(again);
    }
}

TEST_F(BulletHeapTest, SparesServeAFewBlocksOfEachSizeWithoutTheHeap) {
    const long long before = heapAllocations();
    std::vector<void*> blocks;
    for (int round = 0; round < 4; ++round)
        for (const int size : {8, 40, 100, 200, 480}) blocks.push_back(btAlignedAlloc(size, 16));
    EXPECT_EQ(heapAllocations(), before);
    for (void* block : blocks) btAlignedFree(block);
}

TEST_F(BulletHeapTest, LargeBlocksComeFromTheHeapEveryTime) {
    const long long before = heapAllocations();
    for (int i = 0; i < 3; ++i) {
        void* block = btAlignedAlloc(64 * 1024, 16);
        ASSERT_NE(block, nullptr);
        static_cast<char*>(block)[64 * 1024 - 1] = 1;
        btAlignedFree(block);
    }
    EXPECT_EQ(heapAllocations(), before + 3);
    engine::bullet_heap::release(nullptr);  // as free(nullptr): nothing
}

// A compound body (a chassis of three boxes) slides across a row of boxes: each box it reaches
// is a new pair, with a compound algorithm made for it and dropped when they part.
TEST_F(BulletHeapTest, ACompoundMeetingNewBoxesTakesNothingFromTheHeap) {
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher(&configuration);
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world(&dispatcher, &broadphase, &solver, &configuration);
    world.setGravity(btVector3(0, 0, 0));

    btBoxShape part(btVector3(0.5f, 0.25f, 1.0f));
    btCompoundShape chassis;
    for (const float x : {-1.0f, 0.0f, 1.0f}) chassis.addChildShape(btTransform(btQuaternion(0, 0, 0, 1), btVector3(x, 0, 0)), &part);
    btVector3 inertia;
    chassis.calculateLocalInertia(1.0f, inertia);
    btRigidBody body(1.0f, nullptr, &chassis, inertia);
    body.setWorldTransform(btTransform(btQuaternion(0, 0, 0, 1), btVector3(0, 0.6f, 0)));
    body.setActivationState(DISABLE_DEACTIVATION);
    world.addRigidBody(&body);

    btBoxShape post(btVector3(0.3f, 0.3f, 0.3f));
    std::vector<std::unique_ptr<btCollisionObject>> posts;
    for (int i = 0; i < 6; ++i) {
        posts.push_back(std::make_unique<btCollisionObject>());
        posts.back()->setCollisionShape(&post);
        posts.back()->setWorldTransform(btTransform(btQuaternion(0, 0, 0, 1), btVector3(0, 0, 4.0f + 3.0f * static_cast<float>(i))));
        world.addCollisionObject(posts.back().get());
    }
    auto slide = [&](int steps) {
        int most = 0;
        for (int i = 0; i < steps; ++i) {
            body.setLinearVelocity(btVector3(0, 0, 6.0f));
            body.setAngularVelocity(btVector3(0, 0, 0));
            world.stepSimulation(1.0f / 60.0f, 0, 1.0f / 60.0f);
            most = std::max(most, broadphase.getOverlappingPairCache()->getNumOverlappingPairs());
        }
        return most;
    };
    slide(10);  // warm: the first steps make the world's own arrays
    const long long before = heapAllocations();
    const long long reusedBefore = engine::bullet_heap::keptHandedOut();
    const int pairs = slide(200);
    EXPECT_GE(pairs, 1);  // it did meet the posts
    EXPECT_GT(body.getWorldTransform().getOrigin().z(), 15.0f);
    EXPECT_GT(engine::bullet_heap::keptHandedOut(), reusedBefore);  // Bullet did ask for blocks
    EXPECT_EQ(heapAllocations(), before);

    world.removeRigidBody(&body);
    for (auto& object : posts) world.removeCollisionObject(object.get());
}

}  // namespace
