#pragma once
// The broadphase leaves around a place, gathered once and then searched by several short rays.
// A vehicle casts one ray per wheel every step, and each would walk both of the broadphase's
// trees from the top; the wheels' rays lie within a few metres of each other, so one walk for a
// box around them all finds every leaf they can meet. A ray is then tested against those leaves
// in the order the broadphase's own ray walk visits them, with the same test, so it meets what
// btCollisionWorld::rayTest would, hit for hit.

#include <btBulletDynamicsCommon.h>

#include <vector>

namespace engine {

class NearbyLeaves {
public:
    NearbyLeaves();

    // Gathers the leaves of both trees that overlap a box: the ray's bounds grown by `reach`.
    void gather(const btDbvtBroadphase& broadphase, const btVector3& from, const btVector3& to, btScalar reach);
    // Whether the leaves were gathered since the broadphase last searched for pairs. Bullet changes
    // its trees only up to that search in a step, so a vehicle's rays (cast after it) may use
    // leaves gathered by the same step's first ray. Objects added or moved between steps count as
    // a change only from the next search on: the leaves are for use within one step.
    bool current(const btDbvtBroadphase& broadphase) const { return gathered_ && gatheredAt_ == broadphase.m_pid; }
    // Whether a ray lies well inside the box last gathered.
    bool covers(const btVector3& from, const btVector3& to) const;
    // The ray against the gathered leaves, as btCollisionWorld::rayTest casts it against the world.
    void rayTest(const btVector3& from, const btVector3& to, btCollisionWorld::RayResultCallback& result) const;

    std::size_t size() const { return leaves_.size(); }

private:
    struct Collector : btDbvt::ICollide {
        explicit Collector(std::vector<const btDbvtNode*>& into) : leaves(into) {}
        void Process(const btDbvtNode* leaf) override { leaves.push_back(leaf); }
        std::vector<const btDbvtNode*>& leaves;
    };

    std::vector<const btDbvtNode*> leaves_;  // the moving tree's first, each tree's in its walk's order
    btNodeStack stack_;
    btVector3 boxMin_{0, 0, 0}, boxMax_{0, 0, 0};
    bool gathered_ = false;
    int gatheredAt_ = 0;  // the broadphase's pair search count then
};

}  // namespace engine
