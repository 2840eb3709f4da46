// The fixed step (transforms in, drag, wheel commands, one Bullet step, transforms and wheel
// readings out), the floating origin, and raycasts.
#include "engine/physics/physics_world.h"

#include <BulletDynamics/Vehicle/btRaycastVehicle.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/physics/body_pose.h"
#include "engine/physics/bullet_math.h"
#include "engine/physics/physics_world_impl.h"
#include "engine/physics/wheel_raycaster.h"
#include "platform/game_object.h"

namespace engine {

// Moved transforms are read before the anchor is checked, so a teleported anchor shifts the origin
// within the same step. The wheel commands come last and leave each raycaster reset for the rays
// Bullet is about to cast.
void PhysicsWorld::beforeStep(float seconds) {
    sync();
    impl_->lastStep = seconds;
    readMovedTransforms();
    followAnchor();
    applyDrag(seconds);
    commandWheels(seconds);
}

void PhysicsWorld::step(float seconds) {
    // Zero substeps makes Bullet advance once by exactly this time instead of saving up a
    // remainder, so the brake impulses and ray counters prepared in beforeStep serve one step.
    impl_->world.stepSimulation(seconds, 0, seconds);
    impl_->rebuildSettledTree();
}

// Must run before the next beforeStep: Bullet's poses and contact points are relative to origin_,
// and the wheels' turn belongs to lastStep.
void PhysicsWorld::afterStep() {
    writeBodyPoses();
    readWheels();
    collectEvents();
}

// What the game moved since the last step is read in; what physics moved it wrote itself.
void PhysicsWorld::readMovedTransforms() {
    Impl& w = *impl_;
    for (auto& body : w.bodies) {
        const Transform& transform = body->rigidbody->gameObject().transform();
        if (transform.changeCount() == body->seenChange) continue;
        body->seenChange = transform.changeCount();
        const btTransform pose = poseOf(transform, origin_) * centerOfMassOffset(*body->rigidbody);
        body->body->setWorldTransform(pose);
        // A kinematic body keeps its old interpolation pose, because Bullet derives its velocity
        // from the difference between the two. For a dynamic body both move together, so a
        // teleport adds no motion.
        if (!body->rigidbody->isKinematic) body->body->setInterpolationWorldTransform(pose);
        // A sleeping body would otherwise hang wherever the game put it.
        body->body->activate(true);
        w.world.updateSingleAabb(body->body.get());
    }
    for (auto& record : w.statics) {
        const Transform& transform = *record->transform;
        if (transform.changeCount() == record->seenChange) continue;
        record->seenChange = transform.changeCount();
        record->object.setWorldTransform(poseOf(transform, origin_) * record->shape.offset);
        w.world.updateSingleAabb(&record->object);
    }
}

void PhysicsWorld::followAnchor() {
    for (auto& body : impl_->bodies) {
        if (!body->rigidbody->anchorsOrigin) continue;
        const btVector3 at = body->body->getWorldTransform().getOrigin();
        if (at.length() > kRebaseDistance) {
            const glm::dvec3 world = glm::dvec3(at.x(), at.y(), at.z()) + origin_;
            // Between whole-number origins the shift is whole too, which a float holds exactly up
            // to 2^24, so rebasing adds no rounding of its own.
            rebase(glm::round(world));
        }
        // The first anchoring body decides alone, whether or not it was far enough to rebase.
        break;
    }
}

void PhysicsWorld::applyDrag(float seconds) {
    Impl& w = *impl_;
    for (auto& body : w.bodies) {
        const Rigidbody& rigidbody = *body->rigidbody;
        if (rigidbody.isKinematic) continue;
        btRigidBody& bullet = *body->body;
        // Dividing slows a body without ever reversing it: at drag 100 and 0.02 s, a speed of 10
        // becomes 10 / 3 = 3.33, where subtracting drag * seconds * speed would give -10.
        if (rigidbody.drag > 0.0f)
            bullet.setLinearVelocity(bullet.getLinearVelocity() / (1.0f + rigidbody.drag * seconds));
        if (rigidbody.angularDrag > 0.0f)
            bullet.setAngularVelocity(bullet.getAngularVelocity() / (1.0f + rigidbody.angularDrag * seconds));
    }
}

void PhysicsWorld::commandWheels(float seconds) {
    Impl& w = *impl_;
    for (auto& body : w.bodies) {
        if (!body->vehicle) continue;
        btRaycastVehicle& vehicle = *body->vehicle;
        for (std::size_t i = 0; i < body->wheels.size(); ++i) {
            const WheelCollider& wheel = *body->wheels[i];
            const int index = static_cast<int>(i);
            btWheelInfo& info = vehicle.getWheelInfo(index);
            // A tyre sunk into soft ground meets it nearer its centre: the body rides lower.
            info.m_wheelsRadius = wheel.radius - std::clamp(wheel.sinkDepth, 0.0f, wheel.radius * 0.5f);
            info.m_suspensionRestLength1 = wheel.suspensionRestLength;
            // Bullet wants centimetres here. Travel equal to the rest length lets the spring
            // compress to zero: 0.3 m gives 30.
            info.m_maxSuspensionTravelCm = wheel.suspensionRestLength * 100.0f;
            info.m_suspensionStiffness = wheel.suspensionStiffness;
            info.m_wheelsDampingCompression = wheel.suspensionDamping;
            info.m_wheelsDampingRelaxation = wheel.suspensionDamping * 1.5f;
            info.m_maxSuspensionForce = wheel.maxSuspensionForce;
            info.m_frictionSlip = wheel.grip;
            info.m_rollInfluence = wheel.rollInfluence;
            // Torque becomes force at the tyre's full radius, not the sunken one: 600 at radius
            // 0.5 gives 1200. The radius must not be zero.
            vehicle.applyEngineForce(wheel.motorTorque / wheel.radius, index);
            // Bullet's brake is the largest impulse per step the brake may apply.
            vehicle.setBrake(std::max(wheel.brakeTorque, 0.0f) / wheel.radius * seconds, index);
            // With y up and z ahead, Bullet turns a wheel with a positive value to the right.
            vehicle.setSteeringValue(glm::radians(wheel.steerAngle), index);
        }
        // Clears the ground hits and restarts the ray count, so that ray i of the coming step
        // fills slot i, which readWheels asks for.
        body->raycaster->startStep(body->wheels.size());
    }
}

void PhysicsWorld::writeBodyPoses() {
    Impl& w = *impl_;
    // Parents first, so a child's world pose is set after its parent has moved.
    for (auto& body : w.bodies) {
        const Rigidbody& rigidbody = *body->rigidbody;
        // Kinematic bodies are led by their transforms, and a sleeping body has not moved.
        if (rigidbody.isKinematic || !body->body->isActive()) continue;
        // Undoes the centre-of-mass offset that readMovedTransforms multiplies in.
        const btTransform pose = body->body->getWorldTransform() * centerOfMassOffset(rigidbody).inverse();
        Transform& transform = body->rigidbody->gameObject().transform();
        transform.setPositionAndRotation(toWorld(pose.getOrigin(), origin_), fromBullet(pose.getRotation()));
    }
    // Counts are taken once all poses are written, so the next readMovedTransforms does not
    // mistake these writes for the game's and wake the bodies again.
    for (auto& body : w.bodies) body->seenChange = body->rigidbody->gameObject().transform().changeCount();
}

void PhysicsWorld::readWheels() {
    Impl& w = *impl_;
    for (auto& body : w.bodies) {
        if (!body->vehicle) continue;
        // The step time must be above zero.
        const float perSecond = 1.0f / w.lastStep;
        for (std::size_t i = 0; i < body->wheels.size(); ++i) {
            WheelCollider& wheel = *body->wheels[i];
            const btWheelInfo& info = body->vehicle->getWheelInfo(static_cast<int>(i));
            auto& state = wheel.link_;
            state.grounded = info.m_raycastInfo.m_isInContact;
            state.ground = state.grounded ? body->raycaster->groundOf(i) : nullptr;
            state.groundPoint = toWorld(info.m_raycastInfo.m_contactPointWS, origin_);
            state.suspensionLength = info.m_raycastInfo.m_suspensionLength;
            state.suspensionForce = info.m_wheelsSuspensionForce;
            // Radians turned in this step become turns per minute: 0.2 in 0.02 s is 10 per second,
            // or about 95.5 rpm.
            state.rpm = info.m_deltaRotation * perSecond * 60.0f / (2.0f * std::numbers::pi_v<float>);
            state.rotation = glm::degrees(info.m_rotation);
        }
    }
}

// World positions stay put while local ones shift: with the origin going from 1000 to 2500, a body
// at local 1500.3 moves to 0.3. Velocities need no change.
void PhysicsWorld::rebase(const glm::dvec3& newOrigin) {
    Impl& w = *impl_;
    const glm::dvec3 shift = newOrigin - origin_;
    origin_ = newOrigin;
    const btVector3 by(static_cast<btScalar>(shift.x), static_cast<btScalar>(shift.y), static_cast<btScalar>(shift.z));
    for (auto& body : w.bodies) {
        btTransform pose = body->body->getWorldTransform();
        pose.setOrigin(pose.getOrigin() - by);
        body->body->setWorldTransform(pose);
        // Left behind, this pose would make a kinematic body seem to cross the whole shift in one
        // step: 1500 in 0.02 s is a speed of 75000.
        btTransform previous = body->body->getInterpolationWorldTransform();
        previous.setOrigin(previous.getOrigin() - by);
        body->body->setInterpolationWorldTransform(previous);
        w.world.updateSingleAabb(body->body.get());
    }
    for (auto& record : w.statics) {
        // Statics are placed afresh from their transforms, so repeated rebases pile up no rounding
        // error.
        record->object.setWorldTransform(poseOf(*record->transform, origin_) * record->shape.offset);
        w.world.updateSingleAabb(&record->object);
    }
}

// Takes and returns world coordinates. On a miss, a zero direction or a distance of zero or less
// it returns false and leaves hit untouched.
bool PhysicsWorld::raycast(Vec3 origin, Vec3 direction, float maxDistance, Physics::RaycastHit& hit,
                           RayMeets meets) {
    sync();
    const float length = glm::length(direction);
    if (length <= 0.0f || maxDistance <= 0.0f) return false;
    const btVector3 from = toLocal(origin, origin_);
    const btVector3 to = from + toBullet(direction / length * maxDistance);
    SolidRayCallback ray(from, to, nullptr);
    if (meets == RayMeets::StaticSolids) ray.m_collisionFilterMask = group::Static;
    impl_->world.rayTest(from, to, ray);
    if (!ray.hasHit()) return false;
    hit.point = toWorld(ray.m_hitPointWorld, origin_);
    hit.normal = glm::normalize(fromBullet(ray.m_hitNormalWorld));
    // The ray is exactly maxDistance long, so a fraction of 0.2 on a ray of 50 is a distance of
    // 10.
    hit.distance = ray.m_closestHitFraction * maxDistance;
    hit.collider = impl_->colliderOf(*ray.m_collisionObject, ray.childIndex);
    return true;
}

}  // namespace engine
