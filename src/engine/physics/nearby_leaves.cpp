#include "engine/physics/nearby_leaves.h"

#include <LinearMath/btAabbUtil2.h>

namespace engine {

namespace {
// Leaves past a ray's end by rounding still pass the ray's bounds test; a ray is left to the
// world's own walk unless the box reaches this far beyond it.
constexpr btScalar kCoverMargin = 0.05f;
constexpr std::size_t kExpectedLeaves = 64;
}  // namespace

NearbyLeaves::NearbyLeaves() {
    leaves_.reserve(kExpectedLeaves);
    stack_.reserve(kExpectedLeaves);
}

void NearbyLeaves::gather(const btDbvtBroadphase& broadphase, const btVector3& from, const btVector3& to,
                          btScalar reach) {
    boxMin_ = from;
    boxMax_ = from;
    boxMin_.setMin(to);
    boxMax_.setMax(to);
    const btVector3 grow(reach, reach, reach);
    boxMin_ -= grow;
    boxMax_ += grow;
    leaves_.clear();
    Collector collector(leaves_);
    const btDbvtVolume box = btDbvtVolume::FromMM(boxMin_, boxMax_);
    for (const btDbvt& tree : broadphase.m_sets) tree.collideTVNoStackAlloc(tree.m_root, box, stack_, collector);
    gathered_ = true;
    gatheredAt_ = broadphase.m_pid;
}

bool NearbyLeaves::covers(const btVector3& from, const btVector3& to) const {
    if (!gathered_) return false;
    btVector3 low = from, high = from;
    low.setMin(to);
    high.setMax(to);
    const btVector3 margin(kCoverMargin, kCoverMargin, kCoverMargin);
    low -= margin;
    high += margin;
    for (int axis = 0; axis < 3; ++axis)
        if (low[axis] < boxMin_[axis] || high[axis] > boxMax_[axis]) return false;
    return true;
}

// The same steps as Bullet's single-ray walk (btSingleRayCallback with btDbvt::rayTestInternal):
// the same direction, inverse and length, the same bounds test of each leaf, the same exact test.
void NearbyLeaves::rayTest(const btVector3& from, const btVector3& to,
                           btCollisionWorld::RayResultCallback& result) const {
    btTransform fromPose;
    fromPose.setIdentity();
    fromPose.setOrigin(from);
    btTransform toPose;
    toPose.setIdentity();
    toPose.setOrigin(to);
    btVector3 direction = to - from;
    direction.normalize();
    btVector3 inverse;
    unsigned int signs[3];
    for (int axis = 0; axis < 3; ++axis) {
        inverse[axis] = direction[axis] == btScalar(0.0) ? btScalar(BT_LARGE_FLOAT) : btScalar(1.0) / direction[axis];
        signs[axis] = inverse[axis] < 0.0;
    }
    const btScalar length = direction.dot(to - from);
    const btVector3 none(0, 0, 0);
    for (const btDbvtNode* leaf : leaves_) {
        btVector3 bounds[2] = {leaf->volume.Mins() - none, leaf->volume.Maxs() - none};
        btScalar enter = 1.f;
        if (!btRayAabb2(from, inverse, signs, bounds, enter, 0.f, length)) continue;
        if (result.m_closestHitFraction == btScalar(0.f)) continue;
        auto* object = static_cast<btCollisionObject*>(static_cast<btBroadphaseProxy*>(leaf->data)->m_clientObject);
        if (!result.needsCollision(object->getBroadphaseHandle())) continue;
        btCollisionWorld::rayTestSingle(fromPose, toPose, object, object->getCollisionShape(),
                                        object->getWorldTransform(), result);
    }
}

}  // namespace engine
