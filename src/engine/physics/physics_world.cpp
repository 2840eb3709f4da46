#include "engine/physics/physics_world.h"

#include <BulletDynamics/Vehicle/btRaycastVehicle.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cassert>
#include <cmath>
#include <numbers>

#include "engine/core/contact_events.h"
#include "engine/physics/bullet_math.h"
#include "engine/physics/collider_shape.h"
#include "engine/physics/collision_groups.h"
#include "engine/physics/wheel_raycaster.h"
#include "platform/game_object.h"
#include "platform/time.h"

namespace engine {

enum class RecordKind { Static = 1, Body = 2 };

// One collider's own collision object: a static shape, or a trigger volume (which follows its
// object even when that rides on a body).
struct PhysicsStatic {
    Collider* collider = nullptr;
    BuiltShape shape;
    btCollisionObject object;
    std::uint64_t seenChange = ~std::uint64_t{0};
};

// Bullet runs a vehicle's suspension and tyres after it has moved the bodies, so the chassis ends
// a step with the impulses meant for the next one (g x dt upward, at rest on its springs). The
// velocity the chassis moved with is the one to report: it is taken before those impulses.
class MeasuredVehicle : public btRaycastVehicle {
public:
    using btRaycastVehicle::btRaycastVehicle;
    void updateAction(btCollisionWorld* world, btScalar step) override {
        movedWith = getRigidBody()->getLinearVelocity();
        btRaycastVehicle::updateAction(world, step);
    }
    btVector3 movedWith{0, 0, 0};
};

struct PhysicsBody {
    Rigidbody* rigidbody = nullptr;
    int depth = 0;                     // in the hierarchy: parents are written back before their children
    std::vector<Collider*> colliders;  // by compound child index
    std::vector<BuiltShape> shapes;
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btRigidBody> body;
    std::vector<WheelCollider*> wheels;
    std::unique_ptr<WheelRaycaster> raycaster;
    std::unique_ptr<MeasuredVehicle> vehicle;
    std::uint64_t seenChange = ~std::uint64_t{0};
    bool inWorld = false;
    bool shapeDirty = true;
    bool wheelsDirty = false;
};

namespace {

PhysicsWorld* currentWorld = nullptr;
constexpr float kTouching = 0.01f;  // metres: closer than this, two solids touch

bool isIdentity(const btTransform& pose) {
    constexpr btScalar kTiny = 1e-6f;
    return pose.getOrigin().length2() < kTiny && pose.getBasis().getRow(0).distance2(btVector3(1, 0, 0)) < kTiny &&
           pose.getBasis().getRow(1).distance2(btVector3(0, 1, 0)) < kTiny &&
           pose.getBasis().getRow(2).distance2(btVector3(0, 0, 1)) < kTiny;
}

int depthOf(const GameObject& object) {
    int depth = 0;
    for (const GameObject* at = object.parent(); at; at = at->parent()) ++depth;
    return depth;
}

Vec3 worldScale(const GameObject& object) {
    Vec3 scale(1.0f);
    for (const GameObject* at = &object; at; at = at->parent()) scale *= at->transform().localScale();
    return scale;
}

btTransform poseOf(const Transform& transform, const glm::dvec3& origin) {
    return btTransform(toBullet(transform.rotation()), toLocal(transform.position(), origin));
}

btTransform centerOfMassOffset(const Rigidbody& rigidbody) {
    return btTransform(btQuaternion::getIdentity(), toBullet(rigidbody.centerOfMass));
}

Rigidbody* nearestBody(const GameObject& object) {
    for (const GameObject* at = &object; at; at = at->parent())
        if (Rigidbody* body = at->getComponent<Rigidbody>()) return body;
    return nullptr;
}

struct TriggerPair {
    Collider* trigger;
    Collider* other;
    auto operator<=>(const TriggerPair&) const = default;
};

struct SolidPair {
    Collider* a;
    Collider* b;
    Vec3 point;
    Vec3 normal;  // from b to a
    Vec3 relativeVelocity;
    bool operator<(const SolidPair& other) const { return a != other.a ? a < other.a : b < other.b; }
    bool samePair(const SolidPair& other) const { return a == other.a && b == other.b; }
};

// A stable sort that needs no buffer (std::stable_sort takes one from the heap every step); the
// lists are a few dozen pairs, and the first contact point of a pair is the one kept.
void sortKeepingOrder(std::vector<SolidPair>& pairs) {
    for (std::size_t i = 1; i < pairs.size(); ++i)
        for (std::size_t j = i; j > 0 && pairs[j] < pairs[j - 1]; --j) std::swap(pairs[j], pairs[j - 1]);
}

}  // namespace

struct PhysicsWorld::Impl {
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};

    std::vector<std::unique_ptr<PhysicsStatic>> statics;
    std::vector<std::unique_ptr<PhysicsBody>> bodies;  // sorted by depth
    std::vector<Collider*> pendingColliders;
    std::vector<WheelCollider*> pendingWheels;
    bool dirty = false;
    float lastStep = Time::fixedDeltaTime;

    std::vector<TriggerPair> triggerPairs, lastTriggerPairs;
    std::vector<SolidPair> solidPairs, lastSolidPairs;

    Impl() {
        world.setGravity(btVector3(0.0f, -9.81f, 0.0f));
        triggerPairs.reserve(64);
        lastTriggerPairs.reserve(64);
        solidPairs.reserve(256);
        lastSolidPairs.reserve(256);
    }

    Collider* colliderOf(const btCollisionObject& object, int childIndex) const {
        if (object.getUserIndex() == static_cast<int>(RecordKind::Static))
            return static_cast<PhysicsStatic*>(object.getUserPointer())->collider;
        if (object.getUserIndex() == static_cast<int>(RecordKind::Body)) {
            const auto* record = static_cast<PhysicsBody*>(object.getUserPointer());
            if (record->colliders.empty()) return nullptr;
            if (childIndex < 0 || childIndex >= static_cast<int>(record->colliders.size())) childIndex = 0;
            return record->colliders[static_cast<std::size_t>(childIndex)];
        }
        return nullptr;
    }

    void forgetPairsOf(const Collider* collider) {
        std::erase_if(lastTriggerPairs,
                      [&](const TriggerPair& p) { return p.trigger == collider || p.other == collider; });
        std::erase_if(lastSolidPairs, [&](const SolidPair& p) { return p.a == collider || p.b == collider; });
    }
};

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<Impl>()) {
    events_.reserve(128);
}

PhysicsWorld::~PhysicsWorld() {
    if (currentWorld == this) currentWorld = nullptr;
    // Components that outlive the world (a scene torn down after it) forget it.
    for (auto& record : impl_->statics) {
        impl_->world.removeCollisionObject(&record->object);
        record->collider->link_.reset();
    }
    for (auto& record : impl_->bodies) {
        if (record->vehicle) impl_->world.removeAction(record->vehicle.get());
        if (record->inWorld) impl_->world.removeRigidBody(record->body.get());
        record->rigidbody->link_.reset();
        for (Collider* collider : record->colliders) collider->link_.reset();
        for (WheelCollider* wheel : record->wheels) wheel->link_.reset();
    }
    for (Collider* collider : impl_->pendingColliders) collider->link_.reset();
    for (WheelCollider* wheel : impl_->pendingWheels) wheel->link_.reset();
}

PhysicsWorld* PhysicsWorld::current() { return currentWorld; }
void PhysicsWorld::setCurrent(PhysicsWorld* world) { currentWorld = world; }
btDiscreteDynamicsWorld& PhysicsWorld::bullet() { return impl_->world; }
std::size_t PhysicsWorld::collisionObjectCount() const {
    return static_cast<std::size_t>(impl_->world.getNumCollisionObjects());
}

// ---- joining and leaving ----

void PhysicsWorld::add(Collider& collider) {
    if (collider.link_.registered) return;
    collider.link_.registered = true;
    impl_->pendingColliders.push_back(&collider);
    impl_->dirty = true;
}

void PhysicsWorld::remove(Collider& collider) {
    if (!collider.link_.registered) return;
    std::erase(impl_->pendingColliders, &collider);
    if (PhysicsStatic* own = collider.link_.own) {
        impl_->world.removeCollisionObject(&own->object);
        std::erase_if(impl_->statics, [own](const auto& record) { return record.get() == own; });
    }
    if (PhysicsBody* body = collider.link_.body) {
        std::erase(body->colliders, &collider);
        body->shapeDirty = true;
        impl_->dirty = true;
    }
    impl_->forgetPairsOf(&collider);
    collider.link_.reset();
}

void PhysicsWorld::add(Rigidbody& rigidbody) {
    if (rigidbody.link_.registered) return;
    auto record = std::make_unique<PhysicsBody>();
    record->rigidbody = &rigidbody;
    record->depth = depthOf(rigidbody.gameObject());
    rigidbody.link_.registered = true;
    rigidbody.link_.body = record.get();
    // Colliders that joined before their body stop being static.
    for (std::size_t i = 0; i < impl_->statics.size();) {
        Collider* collider = impl_->statics[i]->collider;
        if (collider->attachedRigidbody() == &rigidbody) {
            remove(*collider);
            add(*collider);
        } else {
            ++i;
        }
    }
    const auto at = std::upper_bound(impl_->bodies.begin(), impl_->bodies.end(), record->depth,
                                     [](int depth, const auto& other) { return depth < other->depth; });
    impl_->bodies.insert(at, std::move(record));
    impl_->dirty = true;
}

void PhysicsWorld::remove(Rigidbody& rigidbody) {
    if (!rigidbody.link_.registered) return;
    PhysicsBody* record = rigidbody.link_.body;
    if (record->vehicle) impl_->world.removeAction(record->vehicle.get());
    if (record->inWorld) impl_->world.removeRigidBody(record->body.get());
    // Its colliders and wheels wait for another owner (static, or a body further up).
    for (Collider* collider : record->colliders) {
        collider->link_.body = nullptr;
        impl_->pendingColliders.push_back(collider);
    }
    for (WheelCollider* wheel : record->wheels) {
        wheel->link_.body = nullptr;
        wheel->link_.grounded = false;
        impl_->pendingWheels.push_back(wheel);
    }
    std::erase_if(impl_->bodies, [record](const auto& other) { return other.get() == record; });
    rigidbody.link_.reset();
    impl_->dirty = true;
}

void PhysicsWorld::add(WheelCollider& wheel) {
    if (wheel.link_.registered) return;
    wheel.link_.registered = true;
    impl_->pendingWheels.push_back(&wheel);
    impl_->dirty = true;
}

void PhysicsWorld::remove(WheelCollider& wheel) {
    if (!wheel.link_.registered) return;
    std::erase(impl_->pendingWheels, &wheel);
    if (PhysicsBody* body = wheel.link_.body) {
        std::erase(body->wheels, &wheel);
        body->wheelsDirty = true;
        impl_->dirty = true;
    }
    wheel.link_.reset();
}

// ---- building ----

namespace {

btTransform relativePose(const GameObject& body, const GameObject& part) {
    const Quat bodyRotation = body.transform().rotation();
    const Quat inverse = glm::inverse(bodyRotation);
    const Vec3 offset = inverse * (part.transform().position() - body.transform().position());
    return btTransform(toBullet(glm::normalize(inverse * part.transform().rotation())), toBullet(offset));
}

}  // namespace

void PhysicsWorld::sync() {
    Impl& w = *impl_;
    if (!w.dirty) return;
    w.dirty = false;

    std::vector<Collider*> colliders;
    colliders.swap(w.pendingColliders);
    for (Collider* collider : colliders) {
        Rigidbody* rigidbody = collider->attachedRigidbody();
        PhysicsBody* body = rigidbody && rigidbody->link_.registered ? rigidbody->link_.body : nullptr;
        if (body && !collider->isTrigger) {
            body->colliders.push_back(collider);
            body->shapeDirty = true;
            collider->link_.body = body;
            continue;
        }
        auto record = std::make_unique<PhysicsStatic>();
        record->collider = collider;
        const GameObject& object = collider->gameObject();
        record->shape = buildShape(*collider, worldScale(object), false);
        record->object.setCollisionShape(record->shape.shape.get());
        record->object.setWorldTransform(poseOf(object.transform(), origin_) * record->shape.offset);
        record->object.setFriction(collider->friction);
        record->object.setRestitution(collider->restitution);
        record->object.setUserIndex(static_cast<int>(RecordKind::Static));
        record->object.setUserPointer(record.get());
        record->seenChange = object.transform().changeCount();
        if (collider->isTrigger) {
            record->object.setCollisionFlags(btCollisionObject::CF_NO_CONTACT_RESPONSE |
                                             btCollisionObject::CF_STATIC_OBJECT);
            w.world.addCollisionObject(&record->object, group::Trigger, group::Dynamic);
        } else {
            record->object.setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
            w.world.addCollisionObject(&record->object, group::Static, group::Dynamic | group::Kinematic);
        }
        collider->link_.own = record.get();
        w.statics.push_back(std::move(record));
    }

    std::vector<WheelCollider*> wheels;
    wheels.swap(w.pendingWheels);
    for (WheelCollider* wheel : wheels) {
        Rigidbody* rigidbody = nearestBody(wheel->gameObject());
        if (!rigidbody || !rigidbody->link_.registered) {
            w.pendingWheels.push_back(wheel);  // waits for its body
            continue;
        }
        PhysicsBody* body = rigidbody->link_.body;
        body->wheels.push_back(wheel);
        body->wheelsDirty = true;
        wheel->link_.body = body;
    }

    for (auto& body : w.bodies) {
        if (body->shapeDirty) {
            body->shapeDirty = false;
            // Rebuilding: the body keeps its pose and motion.
            btTransform pose;
            btVector3 linear(0, 0, 0), angular(0, 0, 0);
            const GameObject& object = body->rigidbody->gameObject();
            if (body->body) {
                pose = body->body->getWorldTransform();
                linear = body->body->getLinearVelocity();
                angular = body->body->getAngularVelocity();
                if (body->vehicle) {
                    w.world.removeAction(body->vehicle.get());
                    body->vehicle.reset();
                    body->wheelsDirty = true;
                }
                if (body->inWorld) w.world.removeRigidBody(body->body.get());
                body->inWorld = false;
            } else {
                pose = poseOf(object.transform(), origin_) * centerOfMassOffset(*body->rigidbody);
                linear = toBullet(body->rigidbody->pendingVelocity_);
                angular = toBullet(body->rigidbody->pendingAngularVelocity_);
                body->seenChange = object.transform().changeCount();
            }
            auto compound = std::make_unique<btCompoundShape>(true, static_cast<int>(body->colliders.size()));
            std::vector<BuiltShape> shapes;
            const btTransform toCenter = centerOfMassOffset(*body->rigidbody).inverse();
            for (std::size_t i = 0; i < body->colliders.size(); ++i) {
                Collider* collider = body->colliders[i];
                const GameObject& part = collider->gameObject();
                BuiltShape built = buildShape(*collider, worldScale(part), true);
                compound->addChildShape(toCenter * relativePose(object, part) * built.offset, built.shape.get());
                collider->link_.childIndex = static_cast<int>(i);
                shapes.push_back(std::move(built));
            }
            // A body that is one shape on its own object, at its centre of mass, collides as that
            // shape: Bullet's compound-against-compound pairs allocate each time they meet.
            btCollisionShape* collisionShape = compound.get();
            if (shapes.size() == 1 && &body->colliders.front()->gameObject() == &object &&
                isIdentity(compound->getChildTransform(0)))
                collisionShape = shapes.front().shape.get();
            const Rigidbody& rigidbody = *body->rigidbody;
            const float mass = rigidbody.isKinematic ? 0.0f : std::max(rigidbody.mass, 0.001f);
            btVector3 inertia(0, 0, 0);
            if (mass > 0.0f) {
                if (compound->getNumChildShapes() > 0)
                    collisionShape->calculateLocalInertia(mass, inertia);
                else
                    inertia = btVector3(mass, mass, mass) * 0.1f;
            }
            if (!body->body) {
                btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, collisionShape, inertia);
                body->body = std::make_unique<btRigidBody>(info);
                body->body->setUserIndex(static_cast<int>(RecordKind::Body));
                body->body->setUserPointer(body.get());
            } else {
                body->body->setCollisionShape(collisionShape);
                body->body->setMassProps(mass, inertia);
                body->body->updateInertiaTensor();
            }
            btRigidBody& bullet = *body->body;
            bullet.setWorldTransform(pose);
            bullet.setInterpolationWorldTransform(pose);
            bullet.setLinearVelocity(linear);
            bullet.setAngularVelocity(angular);
            if (!body->colliders.empty()) {
                bullet.setFriction(body->colliders.front()->friction);
                bullet.setRestitution(body->colliders.front()->restitution);
            }
            int flags = bullet.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT;
            if (rigidbody.isKinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
            if (body->colliders.empty())
                flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
            else
                flags &= ~btCollisionObject::CF_NO_CONTACT_RESPONSE;
            bullet.setCollisionFlags(flags);
            bullet.setFlags(rigidbody.useGravity ? 0 : BT_DISABLE_WORLD_GRAVITY);
            if (rigidbody.isKinematic || rigidbody.anchorsOrigin) bullet.setActivationState(DISABLE_DEACTIVATION);
            if (rigidbody.isKinematic)
                w.world.addRigidBody(&bullet, group::Kinematic, group::Dynamic | group::Trigger);
            else
                w.world.addRigidBody(&bullet, group::Dynamic,
                                     group::Static | group::Dynamic | group::Kinematic | group::Trigger);
            if (!rigidbody.useGravity) bullet.setGravity(btVector3(0, 0, 0));
            body->inWorld = true;
            body->compound = std::move(compound);  // the old shapes go only now, Bullet no longer holds them
            body->shapes = std::move(shapes);
        }
        if (body->wheelsDirty) {
            body->wheelsDirty = false;
            if (body->vehicle) w.world.removeAction(body->vehicle.get());
            body->vehicle.reset();
            body->raycaster.reset();
            if (body->wheels.empty()) continue;
            PhysicsBody* owner = body.get();
            body->raycaster = std::make_unique<WheelRaycaster>(
                w.world, *body->body,
                [this](const btCollisionObject& hit, int childIndex) { return impl_->colliderOf(hit, childIndex); });
            btRaycastVehicle::btVehicleTuning tuning;
            body->vehicle = std::make_unique<MeasuredVehicle>(tuning, body->body.get(), body->raycaster.get());
            body->vehicle->movedWith = body->body->getLinearVelocity();
            body->vehicle->setCoordinateSystem(0, 1, 2);
            const btTransform toCenter = centerOfMassOffset(*owner->rigidbody).inverse();
            const GameObject& object = owner->rigidbody->gameObject();
            for (std::size_t i = 0; i < owner->wheels.size(); ++i) {
                WheelCollider& wheel = *owner->wheels[i];
                const btVector3 mount = toCenter * relativePose(object, wheel.gameObject()).getOrigin();
                body->vehicle->addWheel(mount, btVector3(0, -1, 0), btVector3(-1, 0, 0), wheel.suspensionRestLength,
                                        wheel.radius, tuning, true);
                wheel.link_.wheelIndex = static_cast<int>(i);
            }
            body->body->setActivationState(DISABLE_DEACTIVATION);
            w.world.addAction(body->vehicle.get());
        }
    }
}

// ---- the step ----

void PhysicsWorld::beforeStep(float seconds) {
    Impl& w = *impl_;
    sync();
    w.lastStep = seconds;

    // What the game moved since the last step is read in; what physics moved it wrote itself.
    for (auto& body : w.bodies) {
        const Transform& transform = body->rigidbody->gameObject().transform();
        if (transform.changeCount() == body->seenChange) continue;
        body->seenChange = transform.changeCount();
        const btTransform pose = poseOf(transform, origin_) * centerOfMassOffset(*body->rigidbody);
        body->body->setWorldTransform(pose);
        if (!body->rigidbody->isKinematic) body->body->setInterpolationWorldTransform(pose);
        body->body->activate(true);
        w.world.updateSingleAabb(body->body.get());
    }
    for (auto& record : w.statics) {
        const Transform& transform = record->collider->gameObject().transform();
        if (transform.changeCount() == record->seenChange) continue;
        record->seenChange = transform.changeCount();
        record->object.setWorldTransform(poseOf(transform, origin_) * record->shape.offset);
        w.world.updateSingleAabb(&record->object);
    }

    for (auto& body : w.bodies) {
        if (!body->rigidbody->anchorsOrigin) continue;
        const btVector3 at = body->body->getWorldTransform().getOrigin();
        if (at.length() > kRebaseDistance) {
            const glm::dvec3 world = glm::dvec3(at.x(), at.y(), at.z()) + origin_;
            rebase(glm::round(world));
        }
        break;
    }

    for (auto& body : w.bodies) {
        const Rigidbody& rigidbody = *body->rigidbody;
        if (rigidbody.isKinematic) continue;
        btRigidBody& bullet = *body->body;
        if (rigidbody.drag > 0.0f)
            bullet.setLinearVelocity(bullet.getLinearVelocity() / (1.0f + rigidbody.drag * seconds));
        if (rigidbody.angularDrag > 0.0f)
            bullet.setAngularVelocity(bullet.getAngularVelocity() / (1.0f + rigidbody.angularDrag * seconds));
    }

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
            info.m_maxSuspensionTravelCm = wheel.suspensionRestLength * 100.0f;
            info.m_suspensionStiffness = wheel.suspensionStiffness;
            info.m_wheelsDampingCompression = wheel.suspensionDamping;
            info.m_wheelsDampingRelaxation = wheel.suspensionDamping * 1.5f;
            info.m_maxSuspensionForce = wheel.maxSuspensionForce;
            info.m_frictionSlip = wheel.grip;
            info.m_rollInfluence = wheel.rollInfluence;
            vehicle.applyEngineForce(wheel.motorTorque / wheel.radius, index);
            // Bullet's brake is the largest impulse per step the brake may apply.
            vehicle.setBrake(std::max(wheel.brakeTorque, 0.0f) / wheel.radius * seconds, index);
            // With y up and z ahead, Bullet turns a wheel with a positive value to the right.
            vehicle.setSteeringValue(glm::radians(wheel.steerAngle), index);
        }
        body->raycaster->startStep(body->wheels.size());
    }
}

void PhysicsWorld::step(float seconds) { impl_->world.stepSimulation(seconds, 0, seconds); }

void PhysicsWorld::afterStep() {
    Impl& w = *impl_;
    // Parents first, so a child's world pose is set after its parent has moved.
    for (auto& body : w.bodies) {
        const Rigidbody& rigidbody = *body->rigidbody;
        if (rigidbody.isKinematic || !body->body->isActive()) continue;
        const btTransform pose = body->body->getWorldTransform() * centerOfMassOffset(rigidbody).inverse();
        Transform& transform = body->rigidbody->gameObject().transform();
        transform.setPosition(toWorld(pose.getOrigin(), origin_));
        transform.setRotation(fromBullet(pose.getRotation()));
    }
    for (auto& body : w.bodies) body->seenChange = body->rigidbody->gameObject().transform().changeCount();

    for (auto& body : w.bodies) {
        if (!body->vehicle) continue;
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
            state.rpm = info.m_deltaRotation * perSecond * 60.0f / (2.0f * std::numbers::pi_v<float>);
            state.rotation = glm::degrees(info.m_rotation);
        }
    }
    collectEvents();
}

void PhysicsWorld::rebase(const glm::dvec3& newOrigin) {
    Impl& w = *impl_;
    const glm::dvec3 shift = newOrigin - origin_;
    origin_ = newOrigin;
    const btVector3 by(static_cast<btScalar>(shift.x), static_cast<btScalar>(shift.y), static_cast<btScalar>(shift.z));
    for (auto& body : w.bodies) {
        btTransform pose = body->body->getWorldTransform();
        pose.setOrigin(pose.getOrigin() - by);
        body->body->setWorldTransform(pose);
        btTransform previous = body->body->getInterpolationWorldTransform();
        previous.setOrigin(previous.getOrigin() - by);
        body->body->setInterpolationWorldTransform(previous);
        w.world.updateSingleAabb(body->body.get());
    }
    for (auto& record : w.statics) {
        record->object.setWorldTransform(poseOf(record->collider->gameObject().transform(), origin_) *
                                         record->shape.offset);
        w.world.updateSingleAabb(&record->object);
    }
}

void PhysicsWorld::collectEvents() {
    Impl& w = *impl_;
    w.triggerPairs.clear();
    w.solidPairs.clear();
    const int manifolds = w.dispatcher.getNumManifolds();
    for (int m = 0; m < manifolds; ++m) {
        const btPersistentManifold& manifold = *w.dispatcher.getManifoldByIndexInternal(m);
        const btCollisionObject& a = *manifold.getBody0();
        const btCollisionObject& b = *manifold.getBody1();
        const bool trigger = !a.hasContactResponse() || !b.hasContactResponse();
        for (int p = 0; p < manifold.getNumContacts(); ++p) {
            const btManifoldPoint& point = manifold.getContactPoint(p);
            if (point.getDistance() >= (trigger ? 0.0f : kTouching)) continue;
            Collider* first = w.colliderOf(a, point.m_index0);
            Collider* second = w.colliderOf(b, point.m_index1);
            if (!first || !second || first == second) continue;
            if (trigger) {
                if (second->isTrigger && !first->isTrigger) std::swap(first, second);
                if (!first->isTrigger || second->isTrigger) continue;
                w.triggerPairs.push_back({first, second});
                continue;
            }
            Vec3 normal = fromBullet(point.m_normalWorldOnB);
            Vec3 relative(0.0f);
            const btVector3 at = point.getPositionWorldOnB();
            if (const btRigidBody* body = btRigidBody::upcast(&a))
                relative += fromBullet(body->getVelocityInLocalPoint(at - body->getCenterOfMassPosition()));
            if (const btRigidBody* body = btRigidBody::upcast(&b))
                relative -= fromBullet(body->getVelocityInLocalPoint(at - body->getCenterOfMassPosition()));
            if (second < first) {
                std::swap(first, second);
                normal = -normal;
                relative = -relative;
            }
            w.solidPairs.push_back({first, second, toWorld(at, origin_), normal, relative});
        }
    }
    std::sort(w.triggerPairs.begin(), w.triggerPairs.end());
    w.triggerPairs.erase(std::unique(w.triggerPairs.begin(), w.triggerPairs.end()), w.triggerPairs.end());
    sortKeepingOrder(w.solidPairs);
    w.solidPairs.erase(std::unique(w.solidPairs.begin(), w.solidPairs.end(),
                                   [](const SolidPair& x, const SolidPair& y) { return x.samePair(y); }),
                       w.solidPairs.end());

    events_.clear();
    using Kind = PhysicsEvent::Kind;
    // Both lists are sorted: one merge walk finds what began, stayed and ended.
    std::size_t now = 0, before = 0;
    while (now < w.triggerPairs.size() || before < w.lastTriggerPairs.size()) {
        if (before == w.lastTriggerPairs.size() ||
            (now < w.triggerPairs.size() && w.triggerPairs[now] < w.lastTriggerPairs[before])) {
            events_.push_back({Kind::TriggerEnter, w.triggerPairs[now].trigger, w.triggerPairs[now].other});
            ++now;
        } else if (now == w.triggerPairs.size() || w.lastTriggerPairs[before] < w.triggerPairs[now]) {
            events_.push_back(
                {Kind::TriggerExit, w.lastTriggerPairs[before].trigger, w.lastTriggerPairs[before].other});
            ++before;
        } else {
            events_.push_back({Kind::TriggerStay, w.triggerPairs[now].trigger, w.triggerPairs[now].other});
            ++now;
            ++before;
        }
    }
    before = 0;
    for (const SolidPair& pair : w.solidPairs) {
        while (before < w.lastSolidPairs.size() && w.lastSolidPairs[before] < pair) ++before;
        if (before < w.lastSolidPairs.size() && w.lastSolidPairs[before].samePair(pair)) continue;
        events_.push_back({Kind::CollisionEnter, pair.a, pair.b, pair.point, pair.normal, pair.relativeVelocity});
    }
    w.lastTriggerPairs.swap(w.triggerPairs);
    w.lastSolidPairs.swap(w.solidPairs);
    if (sink_) {
        for (const PhysicsEvent& event : events_) {
            switch (event.kind) {
                case Kind::TriggerEnter:
                    sink_->pushTrigger(ContactKind::TriggerEnter, *event.first, *event.second);
                    break;
                case Kind::TriggerStay:
                    sink_->pushTrigger(ContactKind::TriggerStay, *event.first, *event.second);
                    break;
                case Kind::TriggerExit:
                    sink_->pushTrigger(ContactKind::TriggerExit, *event.first, *event.second);
                    break;
                case Kind::CollisionEnter:
                    sink_->pushCollision(*event.first, *event.second, event.point, event.normal,
                                         event.relativeVelocity);
                    break;
            }
        }
    }
}

// ---- queries ----

bool PhysicsWorld::raycast(Vec3 origin, Vec3 direction, float maxDistance, Physics::RaycastHit& hit) {
    sync();
    const float length = glm::length(direction);
    if (length <= 0.0f || maxDistance <= 0.0f) return false;
    const btVector3 from = toLocal(origin, origin_);
    const btVector3 to = from + toBullet(direction / length * maxDistance);
    SolidRayCallback ray(from, to, nullptr);
    impl_->world.rayTest(from, to, ray);
    if (!ray.hasHit()) return false;
    hit.point = toWorld(ray.m_hitPointWorld, origin_);
    hit.normal = glm::normalize(fromBullet(ray.m_hitNormalWorld));
    hit.distance = ray.m_closestHitFraction * maxDistance;
    hit.collider = impl_->colliderOf(*ray.m_collisionObject, ray.childIndex);
    return true;
}

namespace {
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
    const btTransform pose = poseOf(transform, origin_) * centerOfMassOffset(rigidbody);
    btRigidBody& bullet = *body->body;
    bullet.setWorldTransform(pose);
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
        bullet->applyCentralImpulse(toBullet(impulse));
        bullet->activate(true);
    }
}

Vec3 PhysicsWorld::worldCenterOfMass(const Rigidbody& rigidbody) const {
    if (const btRigidBody* bullet = bulletOf(rigidbody, *this))
        return toWorld(bullet->getCenterOfMassPosition(), origin_);
    const Transform& transform = rigidbody.gameObject().transform();
    return transform.position() + transform.rotation() * rigidbody.centerOfMass;
}

}  // namespace engine
