// Reading and setting a body's motion for the platform implementation. Before the body is built,
// velocities wait on the component and are applied when it joins.
#include "engine/physics/physics_world.h"

#include <btBulletDynamicsCommon.h>

#include "engine/physics/body_pose.h"
#include "engine/physics/bullet_math.h"
#include "engine/physics/physics_world_impl.h"
#include "platform/game_object.h"

namespace engine {

namespace {
// Reads and writes go to the Bullet body when there is one, and otherwise to the pending
// velocities on the component, which takeMotion() reads when the body is first built. Forces,
// torques and impulses have no such store: without a Bullet body they are dropped. Each change
// also wakes the body, since Bullet does not integrate a sleeping one. For a body with a vehicle,
// movedWith is what velocity() reports, so stop() and setVelocity() write it too.
btRigidBody* bulletOf(const Rigidbody& rigidbody, const PhysicsWorld& world) {
    PhysicsBody* body = world.bodyOf(rigidbody);
    return body && body->body ? body->body.get() : nullptr;
}
}  // namespace

void PhysicsWorld::stop(Rigidbody& rigidbody) {
    sync();
    PhysicsBody* body = rigidbody.link_.body;
    rigidbody.pendingVelocity_ = rigidbody.pendingAngularVelocity_ = Vec3(0.0f);
    if (!body || !body->body) return;
    const Transform& transform = rigidbody.gameObject().transform();
    // Bullet places a body by its centre of mass, not by its object's origin, so the offset
    // follows the object's pose.
    const btTransform pose = poseOf(transform, origin_) * centerOfMassOffset(rigidbody);
    btRigidBody& bullet = *body->body;
    bullet.setWorldTransform(pose);
    // Bullet extrapolates from these interpolation copies; old ones would still carry the motion
    // that was just stopped.
    bullet.setInterpolationWorldTransform(pose);
    bullet.setLinearVelocity(btVector3(0, 0, 0));
    bullet.setAngularVelocity(btVector3(0, 0, 0));
    bullet.setInterpolationLinearVelocity(btVector3(0, 0, 0));
    bullet.setInterpolationAngularVelocity(btVector3(0, 0, 0));
    bullet.clearForces();
    bullet.activate(true);
    impl_->world.updateSingleAabb(&bullet);
    body->seenChange = transform.changeCount();
    if (body->vehicle) {
        body->vehicle->resetSuspension();
        body->vehicle->movedWith = btVector3(0, 0, 0);
    }
}

Vec3 PhysicsWorld::velocity(const Rigidbody& rigidbody) const {
    const PhysicsBody* body = rigidbody.link_.body;
    if (body && body->vehicle) return fromBullet(body->vehicle->movedWith);
    const btRigidBody* bullet = bulletOf(rigidbody, *this);
    return bullet ? fromBullet(bullet->getLinearVelocity()) : rigidbody.pendingVelocity_;
}

void PhysicsWorld::setVelocity(Rigidbody& rigidbody, Vec3 velocity) {
    rigidbody.pendingVelocity_ = velocity;
    if (PhysicsBody* body = rigidbody.link_.body; body && body->vehicle) body->vehicle->movedWith = toBullet(velocity);
    if (btRigidBody* bullet = bulletOf(rigidbody, *this)) {
        bullet->setLinearVelocity(toBullet(velocity));
        bullet->activate(true);
    }
}

Vec3 PhysicsWorld::angularVelocity(const Rigidbody& rigidbody) const {
    const btRigidBody* bullet = bulletOf(rigidbody, *this);
    return bullet ? fromBullet(bullet->getAngularVelocity()) : rigidbody.pendingAngularVelocity_;
}

void PhysicsWorld::setAngularVelocity(Rigidbody& rigidbody, Vec3 velocity) {
    rigidbody.pendingAngularVelocity_ = velocity;
    if (btRigidBody* bullet = bulletOf(rigidbody, *this)) {
        bullet->setAngularVelocity(toBullet(velocity));
        bullet->activate(true);
    }
}

void PhysicsWorld::addForce(Rigidbody& rigidbody, Vec3 force, const Vec3* worldPoint) {
    btRigidBody* bullet = bulletOf(rigidbody, *this);
    if (!bullet) return;
    // applyForce() wants the arm from the centre of mass, in world axes. A force of (0, 10, 0)
    // applied 2 along x from the centre gives the torque (0, 0, 20).
    if (worldPoint)
        bullet->applyForce(toBullet(force), toLocal(*worldPoint, origin_) - bullet->getCenterOfMassPosition());
    else
        bullet->applyCentralForce(toBullet(force));
    bullet->activate(true);
}

void PhysicsWorld::addTorque(Rigidbody& rigidbody, Vec3 torque) {
    if (btRigidBody* bullet = bulletOf(rigidbody, *this)) {
        bullet->applyTorque(toBullet(torque));
        bullet->activate(true);
    }
}

void PhysicsWorld::addImpulse(Rigidbody& rigidbody, Vec3 impulse) {
    if (btRigidBody* bullet = bulletOf(rigidbody, *this)) {
        // Changes the velocity at once, by impulse over mass: 500 on a mass of 1000 adds 0.5. A
        // kinematic body is given mass 0 and does not react.
        bullet->applyCentralImpulse(toBullet(impulse));
        bullet->activate(true);
    }
}

Vec3 PhysicsWorld::worldCenterOfMass(const Rigidbody& rigidbody) const {
    if (const btRigidBody* bullet = bulletOf(rigidbody, *this))
        return toWorld(bullet->getCenterOfMassPosition(), origin_);
    const Transform& transform = rigidbody.gameObject().transform();
    // The centre is turned by the object's rotation but not scaled.
    return transform.position() + transform.rotation() * rigidbody.centerOfMass;
}

}  // namespace engine
