// sync(): what joined the world is built. A collider becomes part of its body's compound shape, or
// a collision object of its own; a wheel joins its body's vehicle; a body whose colliders changed
// is rebuilt, keeping its pose and motion.
#include "engine/physics/physics_world.h"

#include <BulletDynamics/Vehicle/btRaycastVehicle.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/physics/body_pose.h"
#include "engine/physics/bullet_math.h"
#include "engine/physics/collider_shape.h"
#include "engine/physics/collision_groups.h"
#include "engine/physics/physics_world_impl.h"
#include "engine/physics/wheel_raycaster.h"
#include "platform/game_object.h"

namespace engine {

namespace {

// Work happens only when something has set the dirty flag, and in a fixed order: colliders find
// their owner, wheels find their body, then each stale body is rebuilt before its vehicle, which
// points at the Bullet body. A rebuild takes the body out of the world with its motion, makes a
// new compound, sets shape, mass and flags, and adds it again. Bullet's body frame sits at the
// centre of mass, so child shapes and wheel mounts are all placed relative to that point. The
// records own the shapes and vehicles; Bullet holds bare pointers to them, which fixes the order
// of removal.
bool isIdentity(const btTransform& pose) {
    constexpr btScalar kTiny = 1e-6f;
    return pose.getOrigin().length2() < kTiny && pose.getBasis().getRow(0).distance2(btVector3(1, 0, 0)) < kTiny &&
           pose.getBasis().getRow(1).distance2(btVector3(0, 1, 0)) < kTiny &&
           pose.getBasis().getRow(2).distance2(btVector3(0, 0, 1)) < kTiny;
}

// Multiplies the local scales axis by axis up to the root, ignoring rotations between levels: (1,
// 3, 1) under a parent of (2, 1, 1) gives (2, 3, 1).
Vec3 worldScale(const GameObject& object) {
    Vec3 scale(1.0f);
    for (const GameObject* at = &object; at; at = at->parent()) scale *= at->transform().localScale();
    return scale;
}

// The search starts at the object itself, so a wheel on the body's own object finds that body, and
// the closest one up the hierarchy wins.
Rigidbody* nearestBody(const GameObject& object) {
    for (const GameObject* at = &object; at; at = at->parent())
        if (Rigidbody* body = at->getComponent<Rigidbody>()) return body;
    return nullptr;
}

// The part's pose in the body's axes, without scale. With the body turned 90 degrees about y, a
// part 2 along world z from it has the offset (-2, 0, 0).
btTransform relativePose(const GameObject& body, const GameObject& part) {
    const Quat bodyRotation = body.transform().rotation();
    const Quat inverse = glm::inverse(bodyRotation);
    const Vec3 offset = inverse * (part.transform().position() - body.transform().position());
    return btTransform(toBullet(glm::normalize(inverse * part.transform().rotation())), toBullet(offset));
}

struct CompoundBuild {
    std::unique_ptr<btCompoundShape> compound;
    std::vector<BuiltShape> shapes;
};

// Child i is made from collider i; colliderOf() relies on that to turn a contact's child index
// back into a collider. The compound only points at its children, so the shapes must be kept as
// long as it is.
CompoundBuild buildCompound(const PhysicsBody& body) {
    CompoundBuild build;
    build.compound = std::make_unique<btCompoundShape>(true, static_cast<int>(body.colliders.size()));
    const GameObject& object = body.rigidbody->gameObject();
    const btTransform toCenter = centerOfMassOffset(*body.rigidbody).inverse();
    for (std::size_t i = 0; i < body.colliders.size(); ++i) {
        Collider* collider = body.colliders[i];
        const GameObject& part = collider->gameObject();
        BuiltShape built = buildShape(*collider, worldScale(part), true);
        // Read from right to left: the shape's own offset, its object's place in the body, then
        // the shift to the centre of mass. A part at (0, 1, 0) with the centre at (0, 0.4, 0)
        // lands at (0, 0.6, 0).
        build.compound->addChildShape(toCenter * relativePose(object, part) * built.offset, built.shape.get());
        build.shapes.push_back(std::move(built));
    }
    return build;
}

// A body that is one shape on its own object, at its centre of mass, collides as that shape:
// Bullet's compound-against-compound pairs allocate each time they meet.
btCollisionShape* collisionShapeOf(const PhysicsBody& body, const CompoundBuild& build) {
    // isIdentity() compares squared lengths with 1e-6, so an origin less than 0.001 off still
    // passes. A contact with a bare shape has no valid child index, and colliderOf() then falls
    // back to collider 0, the only one here.
    if (build.shapes.size() == 1 && &body.colliders.front()->gameObject() == &body.rigidbody->gameObject() &&
        isIdentity(build.compound->getChildTransform(0)))
        return build.shapes.front().shape.get();
    return build.compound.get();
}

btVector3 inertiaOf(btCollisionShape& shape, const CompoundBuild& build, float mass) {
    btVector3 inertia(0, 0, 0);
    if (mass > 0.0f) {
        // An empty compound has no extents to work from, so each axis gets a tenth of the mass:
        // 1000 gives 100. Bullet reads zero inertia as a body that cannot be turned.
        if (build.compound->getNumChildShapes() > 0)
            shape.calculateLocalInertia(mass, inertia);
        else
            inertia = btVector3(mass, mass, mass) * 0.1f;
    }
    return inertia;
}

void setShape(PhysicsBody& body, btCollisionShape* shape, float mass, const btVector3& inertia) {
    // The Bullet body is made once and reused by later rebuilds, so pointers to it, and its user
    // pointer back to the record, stay valid. It has no motion state; setMotionAndFlags() gives it
    // its pose.
    if (!body.body) {
        btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape, inertia);
        body.body = std::make_unique<btRigidBody>(info);
        body.body->setUserIndex(static_cast<int>(RecordKind::Body));
        body.body->setUserPointer(&body);
    } else {
        body.body->setCollisionShape(shape);
        body.body->setMassProps(mass, inertia);
        // setMassProps() stores the inertia in the body's own axes; the world-space tensor has to
        // be derived from it again.
        body.body->updateInertiaTensor();
    }
}

void setMotionAndFlags(const PhysicsBody& body, const BodyMotion& motion) {
    const Rigidbody& rigidbody = *body.rigidbody;
    btRigidBody& bullet = *body.body;
    bullet.setWorldTransform(motion.pose);
    bullet.setInterpolationWorldTransform(motion.pose);
    bullet.setLinearVelocity(motion.linear);
    bullet.setAngularVelocity(motion.angular);
    // Bullet keeps one friction and one restitution per object, so the first collider's values
    // count for the whole body.
    if (!body.colliders.empty()) {
        bullet.setFriction(body.colliders.front()->friction);
        bullet.setRestitution(body.colliders.front()->restitution);
    }
    // The body may carry flags from an earlier build, so both bits are cleared as well as set: one
    // that has regained a collider must respond to contacts again.
    int flags = bullet.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT;
    if (rigidbody.isKinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    if (body.colliders.empty())
        flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    else
        flags &= ~btCollisionObject::CF_NO_CONTACT_RESPONSE;
    bullet.setCollisionFlags(flags);
    // This has to precede addToWorld(): addRigidBody() gives the body the world's gravity unless
    // the flag is there. The call replaces all the rigid body flags, not just this one.
    bullet.setFlags(rigidbody.useGravity ? 0 : BT_DISABLE_WORLD_GRAVITY);
    if (rigidbody.isKinematic || rigidbody.anchorsOrigin) bullet.setActivationState(DISABLE_DEACTIVATION);
}

void addToWorld(btDiscreteDynamicsWorld& world, PhysicsBody& body) {
    const Rigidbody& rigidbody = *body.rigidbody;
    btRigidBody& bullet = *body.body;
    // Bullet's default filter pairs two objects only if each one's mask holds the other's group. A
    // kinematic body leaves out Static and Kinematic, so it makes no contacts with either.
    if (rigidbody.isKinematic)
        world.addRigidBody(&bullet, group::Kinematic, group::Dynamic | group::Trigger);
    else
        world.addRigidBody(&bullet, group::Dynamic, group::Static | group::Dynamic | group::Kinematic | group::Trigger);
    // The flag only stops Bullet from writing gravity; a reused body could still hold the value
    // from a build that had it on.
    if (!rigidbody.useGravity) bullet.setGravity(btVector3(0, 0, 0));
    body.inWorld = true;
}

}  // namespace

void PhysicsWorld::sync() {
    if (!impl_->dirty) return;
    impl_->dirty = false;
    placePendingColliders();
    attachPendingWheels();
    for (auto& body : impl_->bodies) {
        // The shape comes first: rebuilding a body drops its vehicle and sets wheelsDirty, which
        // the next check picks up in the same pass.
        if (body->shapeDirty) rebuildBody(*body);
        if (body->wheelsDirty) rebuildVehicle(*body);
    }
}

void PhysicsWorld::placePendingColliders() {
    std::vector<Collider*> colliders;
    colliders.swap(impl_->pendingColliders);
    for (Collider* collider : colliders) {
        Rigidbody* rigidbody = collider->attachedRigidbody();
        // A body that has not been added yet does not count. The collider becomes an object of its
        // own, and add(Rigidbody&) moves it over when the body joins.
        PhysicsBody* body = rigidbody && rigidbody->link_.registered ? rigidbody->link_.body : nullptr;
        // A trigger gets its own object even below a body, because the contact response flag
        // applies to a whole collision object.
        if (body && !collider->isTrigger) {
            body->colliders.push_back(collider);
            body->shapeDirty = true;
            collider->link_.body = body;
        } else {
            addOwnObject(*collider);
        }
    }
}

void PhysicsWorld::addOwnObject(Collider& collider) {
    auto record = std::make_unique<PhysicsStatic>();
    record->collider = &collider;
    const GameObject& object = collider.gameObject();
    record->transform = &object.transform();
    record->shape = buildShape(collider, worldScale(object), false);
    record->object.setCollisionShape(record->shape.shape.get());
    record->object.setWorldTransform(poseOf(object.transform(), origin_) * record->shape.offset);
    record->object.setFriction(collider.friction);
    record->object.setRestitution(collider.restitution);
    record->object.setUserIndex(static_cast<int>(RecordKind::Static));
    // The record lives on the heap, so this address still holds after its pointer moves into the
    // statics list.
    record->object.setUserPointer(record.get());
    record->seenChange = object.transform().changeCount();
    if (collider.isTrigger) {
        record->object.setCollisionFlags(btCollisionObject::CF_NO_CONTACT_RESPONSE |
                                         btCollisionObject::CF_STATIC_OBJECT);
        impl_->world.addCollisionObject(&record->object, group::Trigger, group::Dynamic);
    } else {
        record->object.setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
        impl_->world.addCollisionObject(&record->object, group::Static, group::Dynamic | group::Kinematic);
    }
    collider.link_.own = record.get();
    impl_->statics.push_back(std::move(record));
    impl_->staticsJoined();
}

void PhysicsWorld::attachPendingWheels() {
    std::vector<WheelCollider*> wheels;
    // The list is emptied first because the loop puts wheels without a body back on it. They do
    // not set the dirty flag, so they wait until another change does.
    wheels.swap(impl_->pendingWheels);
    for (WheelCollider* wheel : wheels) {
        Rigidbody* rigidbody = nearestBody(wheel->gameObject());
        if (!rigidbody || !rigidbody->link_.registered) {
            impl_->pendingWheels.push_back(wheel);  // waits for its body
            continue;
        }
        PhysicsBody* body = rigidbody->link_.body;
        body->wheels.push_back(wheel);
        body->wheelsDirty = true;
        wheel->link_.body = body;
    }
}

// A built body leaves the world (and its vehicle goes) and keeps its motion; a new one starts
// from its object and the velocities set before it joined.
BodyMotion PhysicsWorld::takeMotion(PhysicsBody& body) {
    BodyMotion motion;
    const GameObject& object = body.rigidbody->gameObject();
    if (body.body) {
        motion.pose = body.body->getWorldTransform();
        motion.linear = body.body->getLinearVelocity();
        motion.angular = body.body->getAngularVelocity();
        if (body.vehicle) {
            // The world keeps a bare pointer to the vehicle, so the action leaves before the
            // vehicle is destroyed.
            impl_->world.removeAction(body.vehicle.get());
            body.vehicle.reset();
            body.wheelsDirty = true;
        }
        if (body.inWorld) impl_->world.removeRigidBody(body.body.get());
        body.inWorld = false;
    } else {
        motion.pose = poseOf(object.transform(), origin_) * centerOfMassOffset(*body.rigidbody);
        motion.linear = toBullet(body.rigidbody->pendingVelocity_);
        motion.angular = toBullet(body.rigidbody->pendingAngularVelocity_);
        // Noted only on a first build, when the pose is read from the object. A rebuild keeps
        // Bullet's pose and the old count, so a transform change not yet read stays visible.
        body.seenChange = object.transform().changeCount();
    }
    return motion;
}

void PhysicsWorld::rebuildBody(PhysicsBody& body) {
    body.shapeDirty = false;
    const BodyMotion motion = takeMotion(body);
    // Removing a collider shifts those after it: of three, once the second goes, the third changes
    // from index 2 to 1.
    for (std::size_t i = 0; i < body.colliders.size(); ++i) body.colliders[i]->link_.childIndex = static_cast<int>(i);
    CompoundBuild build = buildCompound(body);
    btCollisionShape* shape = collisionShapeOf(body, build);
    const Rigidbody& rigidbody = *body.rigidbody;
    // Mass 0 means immovable to Bullet, so a dynamic body gets at least 0.001, while a kinematic
    // one gets exactly 0.
    const float mass = rigidbody.isKinematic ? 0.0f : std::max(rigidbody.mass, 0.001f);
    setShape(body, shape, mass, inertiaOf(*shape, build, mass));
    setMotionAndFlags(body, motion);
    addToWorld(impl_->world, body);
    body.compound = std::move(build.compound);  // the old shapes go only now, Bullet no longer holds them
    body.shapes = std::move(build.shapes);
}

void PhysicsWorld::rebuildVehicle(PhysicsBody& body) {
    body.wheelsDirty = false;
    if (body.vehicle) impl_->world.removeAction(body.vehicle.get());
    body.vehicle.reset();
    // The raycaster goes after the vehicle, which points at it.
    body.raycaster.reset();
    if (body.wheels.empty()) return;
    body.raycaster = std::make_unique<WheelRaycaster>(
        impl_->broadphase, *body.body,
        [this](const btCollisionObject& hit, int childIndex) { return impl_->colliderOf(hit, childIndex); });
    btRaycastVehicle::btVehicleTuning tuning;
    body.vehicle = std::make_unique<MeasuredVehicle>(tuning, body.body.get(), body.raycaster.get());
    // velocity() reads movedWith from now on, so it starts from the body's present speed and does
    // not drop to zero on a rebuild.
    body.vehicle->movedWith = body.body->getLinearVelocity();
    // The axis indices for right, up and forward: x, y and z.
    body.vehicle->setCoordinateSystem(0, 1, 2);
    const btTransform toCenter = centerOfMassOffset(*body.rigidbody).inverse();
    const GameObject& object = body.rigidbody->gameObject();
    for (std::size_t i = 0; i < body.wheels.size(); ++i) {
        WheelCollider& wheel = *body.wheels[i];
        const btVector3 mount = toCenter * relativePose(object, wheel.gameObject()).getOrigin();
        body.vehicle->addWheel(mount, btVector3(0, -1, 0), btVector3(-1, 0, 0), wheel.suspensionRestLength,
                               wheel.radius, tuning, true);
        wheel.link_.wheelIndex = static_cast<int>(i);
    }
    // Bullet does not integrate a sleeping body, so the wheels' impulses would not move it.
    body.body->setActivationState(DISABLE_DEACTIVATION);
    impl_->world.addAction(body.vehicle.get());
}

}  // namespace engine
