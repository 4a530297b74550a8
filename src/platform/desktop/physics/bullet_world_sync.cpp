/*
 * Mirrors the scene into Bullet and the results back. Sync walks the object tree once a frame,
 * makes or updates one entry per body, collider and terrain, stamps it with the current pass, and
 * then drops whatever was not stamped. BeforeSubstep and AfterSubstep go around each physics step,
 * and WriteBack copies poses and speeds to the scene once all steps are done. Each entry remembers
 * the pose and velocity last exchanged with the scene, and a difference from those is how a change
 * by game code is told from Bullet's own motion. The lists of bodies in the world and of riding
 * triggers hold plain pointers that each Sync fills anew.
 */
#include "platform/desktop/physics/bullet_world_sync.h"

#include <algorithm>
#include <cmath>

#include "platform/desktop/physics/physics_tuning.h"
#include "platform/engine/engine.h"
#include "platform/engine/nav_agent.h"
#include "platform/engine/render_components.h"
#include "platform/vehicle/car_controller.h"

namespace kerbside {

using namespace physics_tuning;

namespace {

constexpr float kMinExtent = 0.005f;   // Bullet shapes need some size
constexpr float kFlatTerrain = 0.01f;  // height range given to a flat terrain
constexpr float kPropDamping = 0.05f;

// Scale is left out, as a Bullet transform has none; it goes into the shape sizes and centre
// offsets instead.
btTransform FrameOf(const SceneObject& object) {
    return ToBt(object.Position(), object.Rotation());
}

btTransform Translation(Vec3 offset) {
    return btTransform(btQuaternion::getIdentity(), ToBt(offset));
}

bool Moved(const PhysicsEntry& entry, Vec3 position, Quat rotation) {
    // An entry that is not placed counts as moved, so clearing the flag is the way to have its
    // pose set again.
    if (!entry.placed) return true;
    if ((position - entry.lastPosition).Length() > kTeleportDistance) return true;
    const Quat& q = entry.lastRotation;
    // A quaternion and its negative are the same rotation, hence the absolute value. The dot
    // product is the cosine of half the angle between the two.
    return std::fabs(q.x * rotation.x + q.y * rotation.y + q.z * rotation.z + q.w * rotation.w) <
           kTeleportAngleCos;
}

// A shape takes kind, x, y, z; a transform takes three values of position and four of rotation.
// Code that steps through a key depends on these sizes.
constexpr size_t kShapeKeySize = 4, kTransformKeySize = 7;

void AppendTransform(std::vector<float>& key, const btTransform& t) {
    const btVector3& o = t.getOrigin();
    const btQuaternion q = t.getRotation();
    key.insert(key.end(), {o.x(), o.y(), o.z(), q.x(), q.y(), q.z(), q.w()});
}

// What a collider's Bullet shape is made from: its kind and size. Mesh colliders take the primitive
// their renderer draws, as every mesh of the game is made from one.
enum ShapeKind { kBox, kSphere, kCylinderY, kCylinderX };

void AppendShapeKey(const SceneObject& object, const Collider& collider, Vec3 scale,
                    std::vector<float>& key) {
    // A mesh collider on an object without a renderer stays a box of the collider's own size.
    ShapeKind kind = collider.shape == Collider::Shape::Sphere ? kSphere : kBox;
    Vec3 size = collider.size;
    if (collider.shape == Collider::Shape::Mesh)
        if (const MeshRenderer* mesh = object.GetComponent<MeshRenderer>()) {
            size = mesh->size;
            switch (mesh->shape) {
                case MeshShape::Box:
                case MeshShape::Custom:  // its box
                    kind = kBox;
                    break;
                case MeshShape::Sphere:
                    kind = kSphere;
                    break;
                case MeshShape::Cylinder:
                    kind = kCylinderY;
                    break;
                case MeshShape::Wheel:
                    kind = kCylinderX;
                    break;
                case MeshShape::Plane:
                    kind = kBox;
                    // A plane has no thickness; the minimum extent below turns it into a very thin
                    // box.
                    size.y = 0;
                    break;
            }
        }
    const Vec3 s = Vec3::Scale(size, scale);
    // These are full sizes, not halves. Mirrored scales are made positive and thin sides raised to
    // the minimum: (2, 0, -3) becomes (2, 0.005, 3).
    key.insert(key.end(), {float(kind), std::max(std::fabs(s.x), kMinExtent),
                           std::max(std::fabs(s.y), kMinExtent), std::max(std::fabs(s.z), kMinExtent)});
}

// The shape of the four key values starting at `at`.
std::unique_ptr<btCollisionShape> MakeShape(const std::vector<float>& key, size_t at) {
    const btVector3 half(key[at + 1] / 2, key[at + 2] / 2, key[at + 3] / 2);
    switch (ShapeKind(key[at])) {
        case kSphere:
            // A Bullet sphere cannot be stretched, so the largest side counts: sizes 2, 1, 1 give
            // a radius of 1.
            return std::make_unique<btSphereShape>(std::max({half.x(), half.y(), half.z()}));
        case kCylinderY:
            return std::make_unique<btCylinderShape>(half);
        case kCylinderX:
            return std::make_unique<btCylinderShapeX>(half);
        case kBox:
            break;
    }
    return std::make_unique<btBoxShape>(half);
}

struct Solid {
    SceneObject* object;
    Collider* collider;
};

// The solid colliders a body is made of: its own and those below it, down to the next body.
void GatherSolids(SceneObject& object, bool root, std::vector<Solid>& out) {
    // The root carries the RigidBody itself, so only objects below it can end the search.
    if (!root && object.GetComponent<RigidBody>()) return;
    // Inactive objects give no colliders, so switching a part off changes the key and the body is
    // rebuilt without it. With the whole body switched off the compound is empty.
    if (object.ActiveInHierarchy())
        for (const auto& c : object.Components())
            if (auto* collider = dynamic_cast<Collider*>(c.get()))
                if (!collider->IsDestroyed() && collider->enabled && !collider->isTrigger)
                    out.push_back({&object, collider});
    for (const auto& child : object.Children())
        if (!child->IsDestroyed()) GatherSolids(*child, false, out);
}

// A body with no solid collider below it has nothing to collide with: it stays out of the world.
bool HasShape(const PhysicsEntry& entry) {
    // The cast holds only for entries of kind Body, whose shape BuildCompound makes.
    return static_cast<const btCompoundShape*>(entry.shape.get())->getNumChildShapes() > 0;
}

// A body that asks to start asleep does so when it enters the world at rest; one that comes back in
// flight (its shape rebuilt) goes on moving.
bool StartsAsleep(const PhysicsEntry& entry) {
    const RigidBody* rigidBody = entry.rigidBody.Get();
    const btRigidBody* body = entry.Body();
    return entry.kind == PhysicsEntry::Kind::Body && rigidBody && rigidBody->startsAsleep && !entry.kinematic &&
           body && body->getLinearVelocity().isZero() && body->getAngularVelocity().isZero();
}

}  // namespace

BulletWorldSync::BulletWorldSync(btDiscreteDynamicsWorld& world, BulletContactTracker& tracker, Log& log)
    : world_(world), tracker_(tracker), log_(log) {}

// Vehicles go first, as each refers to a chassis entry and takes its own action out of the world.
// The world and the tracker must still be alive here, so their owner has to destroy this object
// before them.
BulletWorldSync::~BulletWorldSync() {
    vehicles_.clear();
    for (auto& [key, entry] : colliders_) Remove(*entry);
    for (auto& [key, entry] : bodies_) Remove(*entry);
    for (auto& [key, entry] : terrains_) Remove(*entry);
}

BulletVehicle* BulletWorldSync::VehicleOf(const CarController& car) const {
    auto it = vehicles_.find(&car);
    return it == vehicles_.end() ? nullptr : it->second.get();
}

void BulletWorldSync::Sync(Engine& engine, bool automaticGear) {
    ++pass_;
    // Done before the walk, because the walk may replace a chassis entry that a vehicle refers to.
    std::erase_if(vehicles_, [](const auto& v) {
        const PhysicsEntry& chassis = v.second->Chassis();
        return !v.second->Car() || !chassis.rigidBody || !chassis.object;
    });
    bodiesInWorld_.clear();
    ridingTriggers_.clear();
    // The same depth-first order as the engine's own walk, carrying the body that colliders belong to.
    const auto& roots = engine.Roots();
    for (size_t i = 0; i < roots.size(); ++i) Walk(*roots[i], nullptr, nullptr, automaticGear);
    SweepUnseen();
}

// Inactive objects are walked too: their entries are kept and stamped, but stay out of the world.
// bodyObject and walkedBy are the nearest ones at or above the object, so a body below another
// body starts a group of its own.
void BulletWorldSync::Walk(SceneObject& object, SceneObject* bodyObject, SceneObject* walkedBy,
                           bool automaticGear) {
    if (object.IsDestroyed()) return;
    static const TypeInfo& rigidBodyType = RigidBody::StaticType();
    static const TypeInfo& terrainType = Terrain::StaticType();
    static const TypeInfo& colliderType = Collider::StaticType();
    static const TypeInfo& navAgentType = NavAgent::StaticType();
    const auto& components = object.Components();
    // Bodies first, so that triggers on the same object ride on theirs.
    bool hasColliders = false;
    for (size_t i = 0; i < components.size(); ++i) {
        Component& c = *components[i];
        if (c.IsDestroyed()) continue;
        const TypeInfo& type = c.Type();
        if (type.IsA(colliderType)) {
            hasColliders = true;
        } else if (type.IsA(rigidBodyType)) {
            SyncBody(object, static_cast<RigidBody&>(c), automaticGear);
            bodyObject = &object;
        } else if (type.IsA(terrainType)) {
            SyncTerrain(object, static_cast<Terrain&>(c));
        } else if (type.IsA(navAgentType)) {
            walkedBy = &object;
        }
    }
    // By now the whole component list has been seen, so a body or nav agent counts for the
    // colliders on its object wherever it stands in the list.
    if (hasColliders)
        for (size_t i = 0; i < components.size(); ++i)
            if (Component& c = *components[i]; !c.IsDestroyed() && c.Type().IsA(colliderType))
                SyncCollider(object, static_cast<Collider&>(c), bodyObject, walkedBy);
    const auto& children = object.Children();
    for (size_t i = 0; i < children.size(); ++i) Walk(*children[i], bodyObject, walkedBy, automaticGear);
}

// Makes the body's shape from all its solid colliders, but only if the key, which lists every
// kind, size and placement, differs from the last one. It also creates the Bullet body on the
// first call.
void BulletWorldSync::BuildCompound(PhysicsEntry& entry, SceneObject& object, bool isCar) {
    std::vector<Solid> solids;
    GatherSolids(object, true, solids);
    std::vector<float>& key = scratchKey_;
    // The car flag is part of the key because it changes the centre of mass. It fills slot 0, so
    // the solids start at index 1.
    key.assign(1, isCar ? 1.0f : 0.0f);
    std::vector<btTransform> placements;
    const btTransform toObject = FrameOf(object).inverse();
    for (const Solid& solid : solids) {
        const Vec3 scale = WorldScale(*solid.object);
        AppendShapeKey(*solid.object, *solid.collider, scale, key);
        // The collider's centre is scaled by hand, as the frames carry no scale. The result is
        // relative to the body's object, so moving the whole object does not change the key.
        placements.push_back(toObject * FrameOf(*solid.object) *
                             Translation(Vec3::Scale(solid.collider->center, scale)));
        AppendTransform(key, placements.back());
    }
    if (entry.collision && key == entry.shapeKey) return;
    entry.shapeKey = key;

    std::vector<std::unique_ptr<btCollisionShape>> children;
    btVector3 lo(0, 0, 0), hi(0, 0, 0);
    for (size_t i = 0, at = 1; i < placements.size(); ++i, at += kShapeKeySize + kTransformKeySize) {
        auto shape = MakeShape(key, at);
        btVector3 mn, mx;
        shape->getAabb(placements[i], mn, mx);
        // The first shape replaces the zero bounds, which would otherwise stretch them to the
        // object's origin. Without any solids the bounds stay zero.
        if (children.empty()) {
            lo = mn;
            hi = mx;
        } else {
            lo.setMin(mn);
            hi.setMax(mx);
        }
        children.push_back(std::move(shape));
    }

    // The body sits at its centre of mass: the middle of its colliders, and low in a car, so that
    // kerbs and corners do not roll it over.
    btVector3 center = (lo + hi) / 2;
    // If the height share were 0.3, a car whose colliders reach from 0.2 to 1.2 would have its
    // centre at 0.5.
    if (isCar) center.setY(lo.y() + (hi.y() - lo.y()) * kCarCenterOfMassHeight);
    entry.centerOfMass = btTransform(btQuaternion::getIdentity(), center);
    entry.boundsMin = FromBt(lo);
    entry.boundsMax = FromBt(hi);

    auto compound = std::make_unique<btCompoundShape>();
    // Children are moved the opposite way, so the shapes stay put in the scene: with the centre at
    // z 0.4, a collider at z 1 sits at 0.6 in the compound.
    const btTransform fromCenter = entry.centerOfMass.inverse();
    for (size_t i = 0; i < children.size(); ++i)
        compound->addChildShape(fromCenter * placements[i], children[i].get());

    btVector3 inertia(0, 0, 0);
    // An empty compound has no extent to work out an inertia from, and a frozen body has no mass
    // to need one.
    if (!children.empty() && !entry.kinematic) compound->calculateLocalInertia(entry.mass, inertia);
    if (!entry.collision) {
        btRigidBody::btRigidBodyConstructionInfo info(entry.kinematic ? 0 : entry.mass, nullptr,
                                                      compound.get(), inertia);
        info.m_friction = kDefaultFriction;
        info.m_linearDamping = isCar ? 0 : kPropDamping;
        info.m_angularDamping = isCar ? kCarAngularDamping : kPropDamping;
        entry.collision = std::make_unique<btRigidBody>(info);
        // Bullet now points at the entry, so its address must not change; the maps hold entries by
        // unique_ptr for that.
        entry.collision->setUserPointer(&entry);
    } else {
        // The body leaves the world while its shape is swapped, as its bounds there belong to the
        // old one. The tracker is not told to forget its contacts, since SyncBody puts the body
        // back in the same pass.
        SetInWorld(entry, false, false);
        entry.collision->setCollisionShape(compound.get());
        if (!entry.kinematic) entry.Body()->setMassProps(entry.mass, inertia);
        entry.Body()->updateInertiaTensor();
        entry.placed = false;  // the centre of mass may have moved: place the body again, keeping its speed
    }
    // Fast bodies sweep a sphere between substeps instead of passing through kerbs and poles.
    const btVector3 extent = hi - lo;
    // A car of 4 by 1.2 by 1.8 m has a smallest half side of 0.6, so the sweep starts once it
    // moves 0.6 m in a substep, with a sphere of radius 0.3. The floor keeps very thin bodies from
    // a threshold near zero.
    const float smallest = std::max(std::min({extent.x(), extent.y(), extent.z()}) / 2, 0.05f);
    entry.collision->setCcdMotionThreshold(smallest);
    entry.collision->setCcdSweptSphereRadius(smallest / 2);
    // The impulses of wheels and drive do not wake a sleeping body, so a car must not fall asleep.
    if (isCar) entry.collision->setActivationState(DISABLE_DEACTIVATION);

    // The old shapes are freed here and no earlier, as the body pointed at them until it was given
    // the new compound.
    entry.shape = std::move(compound);
    entry.childShapes = std::move(children);
}

void BulletWorldSync::PlaceBody(PhysicsEntry& entry, SceneObject& object) {
    const btTransform frame = FrameOf(object) * entry.centerOfMass;
    btRigidBody& body = *entry.Body();
    body.setWorldTransform(frame);
    // Bullet works out a kinematic body's speed from the difference between these two transforms.
    // Setting both moves the body without giving it any.
    body.setInterpolationWorldTransform(frame);
    // The world does not refresh the bounds of still objects by itself. A body outside the world
    // gets its bounds when it is added.
    if (entry.inWorld) world_.updateSingleAabb(&body);
    entry.lastPosition = object.Position();
    entry.lastRotation = object.Rotation();
}

// The order matters: the shape comes first because inertia needs it, the pose and velocity before
// the body enters the world, and the vehicle last because it reads whether its chassis is in the
// world.
void BulletWorldSync::SyncBody(SceneObject& object, RigidBody& rigidBody, bool automaticGear) {
    PhysicsEntry& entry = BodyEntry(object, rigidBody);
    CarController* car = object.GetComponent<CarController>();
    // A car whose mass is too small to be meant gets the default one. Other bodies keep at least
    // 0.01, as Bullet takes a mass of zero for a static body.
    const float mass =
        car && rigidBody.mass < kMinCarMass ? kDefaultCarMass : std::max(rigidBody.mass, 0.01f);
    // A new body starts as a moving one; a frozen one is switched below like any other.
    if (!entry.collision) entry.mass = mass;
    // Read before BuildCompound, which may clear the flag. FollowGameMove needs both values to
    // tell a rebuilt shape from a move by the game.
    const bool wasPlaced = entry.placed;
    BuildCompound(entry, object, car != nullptr);
    MatchFrozenAndMass(entry, rigidBody, mass, car != nullptr);
    MatchGravity(entry, rigidBody);
    const bool putDownByGame = FollowGameMove(entry, object, rigidBody, wasPlaced);
    entry.placed = true;
    MatchVelocity(entry, rigidBody);

    SetInWorld(entry, object.ActiveInHierarchy() && HasShape(entry));
    if (entry.inWorld) bodiesInWorld_.push_back(&entry);
    if (car) {
        SyncVehicle(*car, entry, automaticGear);
        if (putDownByGame)
            if (BulletVehicle* vehicle = VehicleOf(*car)) vehicle->Teleported();
    }
}

PhysicsEntry& BulletWorldSync::BodyEntry(SceneObject& object, RigidBody& rigidBody) {
    auto& slot = bodies_[&rigidBody];
    // A new component may be made at the address of a destroyed one and find its slot. The vehicle
    // is dropped before the entry because it holds a reference to it.
    if (slot && (slot->rigidBody.Get() != &rigidBody || slot->object.Get() != &object)) {
        DropVehicleOf(*slot);
        Remove(*slot);
        slot.reset();
    }
    if (!slot) {
        slot = std::make_unique<PhysicsEntry>();
        slot->kind = PhysicsEntry::Kind::Body;
        slot->object = &object;
        slot->rigidBody = &rigidBody;
        slot->group = collision_group::kBody;
        slot->mask = collision_group::kBodyMask;
    }
    slot->seenPass = pass_;
    return *slot;
}

// Switches between frozen and moving when the component's flag has changed; otherwise it only
// passes on a new mass, which leaves the body's speed alone.
void BulletWorldSync::MatchFrozenAndMass(PhysicsEntry& entry, RigidBody& rigidBody, float mass, bool isCar) {
    btRigidBody& body = *entry.Body();
    const bool hasShape = HasShape(entry);
    auto inertiaFor = [&](float m) {
        btVector3 inertia(0, 0, 0);
        if (hasShape) entry.shape->calculateLocalInertia(m, inertia);
        return inertia;
    };
    if (rigidBody.kinematic != entry.kinematic) {
        // Bullet wants a body out of the world while it changes between frozen and moving; either
        // way it stands still afterwards.
        const bool inWorld = entry.inWorld;
        SetInWorld(entry, false, false);
        entry.kinematic = rigidBody.kinematic;
        entry.mass = mass;
        body.setLinearVelocity({0, 0, 0});
        body.setAngularVelocity({0, 0, 0});
        if (entry.kinematic) {
            body.setCollisionFlags(body.getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
            body.setMassProps(0, {0, 0, 0});
            // A kinematic body has to stay awake for Bullet to keep following it.
            body.setActivationState(DISABLE_DEACTIVATION);
        } else {
            body.setCollisionFlags(body.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT);
            body.setMassProps(mass, inertiaFor(mass));
            // Forced, because the plain setter does nothing on a body whose state is
            // DISABLE_DEACTIVATION, which the frozen state has set.
            body.forceActivationState(isCar ? DISABLE_DEACTIVATION : ACTIVE_TAG);
        }
        body.updateInertiaTensor();
        rigidBody.velocity = entry.lastVelocity = {};
        SetInWorld(entry, inWorld, false);
    } else if (mass != entry.mass) {
        entry.mass = mass;
        if (!entry.kinematic) {
            body.setMassProps(mass, inertiaFor(mass));
            body.updateInertiaTensor();
        }
    }
}

void BulletWorldSync::MatchGravity(PhysicsEntry& entry, const RigidBody& rigidBody) {
    btRigidBody& body = *entry.Body();
    const bool noGravity = (body.getFlags() & BT_DISABLE_WORLD_GRAVITY) != 0;
    // The two flags have opposite senses, so being equal means that body and component disagree.
    if (noGravity == rigidBody.useGravity) {
        // The flag is needed besides the gravity value: without it Bullet would give the body the
        // world's gravity again whenever it is added.
        body.setFlags(rigidBody.useGravity ? body.getFlags() & ~BT_DISABLE_WORLD_GRAVITY
                                           : body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
        body.setGravity(rigidBody.useGravity ? world_.getGravity() : btVector3(0, 0, 0));
    }
}

// Puts the body at its object's pose if that differs from the last one exchanged, and returns true
// only when game code moved a body that was already placed and not frozen.
bool BulletWorldSync::FollowGameMove(PhysicsEntry& entry, SceneObject& object, RigidBody& rigidBody,
                                     bool wasPlaced) {
    if (!Moved(entry, object.Position(), object.Rotation())) return false;
    // A frozen body just follows its object: there is no speed to clear and no suspension to
    // settle, hence false.
    if (entry.kinematic) {
        PlaceBody(entry, object);
        return false;
    }
    btRigidBody& body = *entry.Body();
    // Three cases: placed before and still placed means the game moved it; placed before but not
    // now means the shape was rebuilt, and the speed is kept; never placed means a new body, which
    // takes the component's velocity.
    const bool byGame = wasPlaced && entry.placed;
    PlaceBody(entry, object);
    // Put down by game code (a start point, a checkpoint reset): it stands where it was put.
    if (byGame) {
        body.setLinearVelocity({0, 0, 0});
        body.setAngularVelocity({0, 0, 0});
        rigidBody.velocity = entry.lastVelocity = {};
    } else if (!wasPlaced) {
        body.setLinearVelocity(ToBt(rigidBody.velocity));
        entry.lastVelocity = rigidBody.velocity;
    }
    body.activate(true);
    return byGame;
}

void BulletWorldSync::MatchVelocity(PhysicsEntry& entry, const RigidBody& rigidBody) {
    // WriteBack leaves both values equal, so a difference means that game code has set the
    // velocity since. If 3 m/s was written back and the game sets 5, the body gets 5; otherwise
    // Bullet's own value stands.
    if (entry.kinematic || rigidBody.velocity == entry.lastVelocity) return;
    btRigidBody& body = *entry.Body();
    body.setLinearVelocity(ToBt(rigidBody.velocity));
    body.activate(true);
    entry.lastVelocity = rigidBody.velocity;
}

void BulletWorldSync::SyncVehicle(CarController& car, PhysicsEntry& chassis, bool automaticGear) {
    auto& vehicle = vehicles_[&car];
    // A vehicle is bound to its chassis entry for life, so a car found on another entry gets a new
    // vehicle.
    if (vehicle && &vehicle->Chassis() != &chassis) vehicle.reset();
    if (!vehicle) vehicle = std::make_unique<BulletVehicle>(world_, chassis, car, log_);
    vehicle->seenPass = pass_;
    vehicle->BeginStep(automaticGear);
}

void BulletWorldSync::SyncCollider(SceneObject& object, Collider& collider, SceneObject* ownerObject,
                                   SceneObject* walkedBy) {
    // A trigger that has become solid also leaves here, unstamped, so SweepUnseen removes its old
    // entry in the same pass.
    if (ownerObject && !collider.isTrigger) return;  // part of its body
    PhysicsEntry* owner = nullptr;
    if (ownerObject)
        if (auto it = bodies_.find(ownerObject->GetComponent<RigidBody>()); it != bodies_.end())
            owner = it->second.get();

    const auto kind = collider.isTrigger ? PhysicsEntry::Kind::Trigger : PhysicsEntry::Kind::Static;
    auto& slot = colliders_[&collider];
    // A destroyed collider's slot may be found again by a new one made at the same address.
    if (slot && (slot->kind != kind || slot->collider.Get() != &collider || slot->object.Get() != &object)) {
        Remove(*slot);
        slot.reset();
    }
    if (!slot) {
        slot = std::make_unique<PhysicsEntry>();
        slot->kind = kind;
        slot->object = &object;
        slot->collider = &collider;
    }
    PhysicsEntry& entry = *slot;
    entry.seenPass = pass_;

    const Vec3 scale = WorldScale(object);
    std::vector<float>& key = scratchKey_;
    key.clear();
    AppendShapeKey(object, collider, scale, key);
    const Vec3 center = Vec3::Scale(collider.center, scale);
    // The centre is part of the key because it shifts the pose; MakeShape reads only the first
    // four values.
    key.insert(key.end(), {center.x, center.y, center.z});
    if (!entry.collision || key != entry.shapeKey) {
        auto shape = MakeShape(key, 0);
        if (!entry.collision) {
            // Solids are bodies of zero mass, so that they have friction; triggers are plain
            // collision objects. SetInWorld adds and removes the two by different calls.
            if (kind == PhysicsEntry::Kind::Static) {
                btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, shape.get());
                info.m_friction = kDefaultFriction;
                entry.collision = std::make_unique<btRigidBody>(info);
            } else {
                entry.collision = std::make_unique<btCollisionObject>();
                entry.collision->setCollisionShape(shape.get());
            }
            entry.collision->setUserPointer(&entry);
        } else {
            SetInWorld(entry, false, false);
            entry.collision->setCollisionShape(shape.get());
        }
        entry.shape = std::move(shape);
        entry.shapeKey = key;
        entry.placed = false;
    }
    // There is no mass here: the field holds the collider's offset from its object, so that all
    // entries are posed by the same product.
    entry.centerOfMass = Translation(center);

    // A trigger below a body rides on it; everything else stands still unless game code moves it.
    const bool riding = ownerObject != nullptr;
    const int group = !collider.isTrigger ? (walkedBy ? collision_group::kWalker : collision_group::kStatic)
                      : riding            ? collision_group::kMovingTrigger
                                          : collision_group::kStaticTrigger;
    if (group != entry.group) {
        // Bullet takes the group and mask when an object is added, so the entry has to leave the
        // world and be added again for a new filter to count.
        SetInWorld(entry, false, false);
        entry.group = group;
        entry.mask = group == collision_group::kStatic          ? collision_group::kStaticMask
                     : group == collision_group::kWalker        ? collision_group::kWalkerMask
                     : group == collision_group::kMovingTrigger ? collision_group::kMovingTriggerMask
                                                                : collision_group::kStaticTriggerMask;
        if (collider.isTrigger) {
            // Triggers report overlaps but push nothing. One that rides on a body is kinematic,
            // because AfterSubstep moves it.
            int flags = btCollisionObject::CF_NO_CONTACT_RESPONSE;
            flags |= riding ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
            entry.collision->setCollisionFlags(flags);
        }
    }

    entry.ownerBody = riding ? owner : nullptr;
    entry.walkedBy = group == collision_group::kWalker ? walkedBy : nullptr;
    if (riding) {
        entry.offsetInOwner = FrameOf(*ownerObject).inverse() * FrameOf(object) * entry.centerOfMass;
        // Placed from the body's simulated pose when there is one, the same way AfterSubstep does
        // it, and from the scene otherwise.
        const btTransform frame = owner && owner->collision ? owner->ObjectFrame() * entry.offsetInOwner
                                                            : FrameOf(object) * entry.centerOfMass;
        entry.collision->setWorldTransform(frame);
        entry.collision->forceActivationState(DISABLE_DEACTIVATION);
        if (entry.inWorld) world_.updateSingleAabb(entry.collision.get());
        // If the trigger later stops riding, this makes the branch below place it afresh instead
        // of trusting an old pose.
        entry.placed = false;
    } else if (Moved(entry, object.Position(), object.Rotation())) {
        entry.collision->setWorldTransform(FrameOf(object) * entry.centerOfMass);
        if (entry.inWorld) world_.updateSingleAabb(entry.collision.get());
        entry.lastPosition = object.Position();
        entry.lastRotation = object.Rotation();
        entry.placed = true;
    }

    // A riding trigger is in the world only while its body is, since without the body nothing
    // would carry it along.
    const bool wanted =
        object.ActiveInHierarchy() && collider.enabled && (!riding || (owner && owner->inWorld));
    SetInWorld(entry, wanted);
    if (riding && entry.inWorld) ridingTriggers_.push_back(&entry);
}

void BulletWorldSync::SyncTerrain(SceneObject& object, Terrain& terrain) {
    // Negative counts are raised to zero first, as the cast would turn them into huge sizes.
    const size_t points = size_t(std::max(terrain.columns, 0)) * size_t(std::max(terrain.rows, 0));
    // Returning before the stamp also means that a terrain which loses its heights is swept away
    // in this pass.
    if (terrain.columns < 2 || terrain.rows < 2 || terrain.heights.size() < points) return;  // no ground yet
    auto& slot = terrains_[&terrain];
    if (slot && (slot->terrain.Get() != &terrain || slot->object.Get() != &object)) {
        Remove(*slot);
        slot.reset();
    }
    if (!slot) {
        slot = std::make_unique<PhysicsEntry>();
        slot->kind = PhysicsEntry::Kind::Terrain;
        slot->object = &object;
        slot->terrain = &terrain;
        slot->group = collision_group::kStatic;
        slot->mask = collision_group::kStaticMask;
    }
    PhysicsEntry& entry = *slot;
    entry.seenPass = pass_;

    const Vec3 scale = WorldScale(object);
    const std::vector<float> key = {
        float(terrain.columns), float(terrain.rows), terrain.cellSize, scale.x, scale.y, scale.z};
    // The heights are compared one by one with the entry's own copy, so an edit in place is
    // noticed. On the first pass the copy is empty and never matches.
    const bool sameHeights = std::equal(entry.heights.begin(), entry.heights.end(), terrain.heights.begin(),
                                        terrain.heights.begin() + std::ptrdiff_t(points)) &&
                             entry.heights.size() == points;
    if (!entry.collision || key != entry.shapeKey || !sameHeights) {
        // Bullet's heightfield reads the heights through a pointer into the entry's copy. The old
        // shape must be out of the world before the copy is overwritten, and the copy must live as
        // long as the shape.
        SetInWorld(entry, false, false);
        entry.heights.assign(terrain.heights.begin(), terrain.heights.begin() + std::ptrdiff_t(points));
        auto [lo, hi] = std::minmax_element(entry.heights.begin(), entry.heights.end());
        // A level terrain at height 2 gets the range 2 to 2.01, as a range of zero would leave the
        // shape without thickness.
        const float low = *lo, high = std::max(*hi, *lo + kFlatTerrain);
        // The 1 makes y the up axis.
        auto shape = std::make_unique<btHeightfieldTerrainShape>(terrain.columns, terrain.rows,
                                                                 entry.heights.data(), low, high, 1, false);
        // The grid has a spacing of 1 between points, so the cell size goes into the horizontal
        // scale; heights are scaled by the object alone.
        shape->setLocalScaling(btVector3(terrain.cellSize * scale.x, scale.y, terrain.cellSize * scale.z));
        // Bullet centres the grid on the middle of its height range; the terrain is centred on its object.
        entry.centerOfMass = Translation({0, (low + high) / 2 * scale.y, 0});
        if (!entry.collision) {
            btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, shape.get());
            info.m_friction = kDefaultFriction;
            entry.collision = std::make_unique<btRigidBody>(info);
            entry.collision->setUserPointer(&entry);
        } else {
            entry.collision->setCollisionShape(shape.get());
        }
        entry.shape = std::move(shape);
        entry.shapeKey = key;
        entry.placed = false;
    }
    if (Moved(entry, object.Position(), object.Rotation())) {
        // With heights from 0 to 4 and a scale of 1, the shape is set 2 above the object, so that
        // height 0 lies at the object's own level.
        entry.collision->setWorldTransform(FrameOf(object) * entry.centerOfMass);
        if (entry.inWorld) world_.updateSingleAabb(entry.collision.get());
        entry.lastPosition = object.Position();
        entry.lastRotation = object.Rotation();
        entry.placed = true;
    }
    SetInWorld(entry, object.ActiveInHierarchy());
}

// The one place where entries enter or leave the world. Calls that change nothing return at once,
// so it can be called every frame. Passing false for forget is for an entry that is taken out only
// to be changed and put back.
void BulletWorldSync::SetInWorld(PhysicsEntry& entry, bool inWorld, bool forget) {
    if (entry.inWorld == inWorld || !entry.collision) return;
    btCollisionObject& co = *entry.collision;
    if (inWorld) {
        if (btRigidBody* body = entry.Body())
            world_.addRigidBody(body, entry.group, entry.mask);
        else
            world_.addCollisionObject(&co, entry.group, entry.mask);
        // Still things sleep, so the world neither updates their bounds nor pairs them with each other.
        if (entry.group == collision_group::kStaticTrigger) co.forceActivationState(ISLAND_SLEEPING);
        // A walker has no body to wake it: it stays awake to meet the still triggers it walks into.
        if (entry.group == collision_group::kWalker) co.forceActivationState(DISABLE_DEACTIVATION);
        // Asleep, a body is neither moved by gravity nor by its resting contacts; whatever comes near
        // it wakes it.
        if (StartsAsleep(entry)) co.forceActivationState(ISLAND_SLEEPING);
    } else {
        if (btRigidBody* body = entry.Body())
            world_.removeRigidBody(body);
        else
            world_.removeCollisionObject(&co);
        if (forget) tracker_.Forget(co);
    }
    entry.inWorld = inWorld;
}

// Takes the entry out of Bullet but does not free it; the caller does that afterwards.
void BulletWorldSync::Remove(PhysicsEntry& entry) {
    SetInWorld(entry, false);
    // Needed even after the call above, which does nothing for an entry that is already out of the
    // world.
    if (entry.collision) tracker_.Forget(*entry.collision);
    if (entry.kind == PhysicsEntry::Kind::Body)
        for (auto& [key, other] : colliders_)
            if (other && other->ownerBody == &entry) other->ownerBody = nullptr;
}

void BulletWorldSync::DropVehicleOf(const PhysicsEntry& chassis) {
    std::erase_if(vehicles_, [&](const auto& v) { return &v.second->Chassis() == &chassis; });
}

void BulletWorldSync::SweepUnseen() {
    // Vehicles go before the bodies, whose entries they refer to.
    std::erase_if(vehicles_, [&](const auto& v) {
        return v.second->seenPass != pass_ || v.second->Chassis().seenPass != pass_;
    });
    auto sweep = [&](auto& map) {
        std::erase_if(map, [&](auto& item) {
            if (item.second->seenPass == pass_) return false;
            // Has to run before the erase frees the Bullet object, to which the world still
            // points.
            Remove(*item.second);
            return true;
        });
    };
    sweep(colliders_);
    sweep(bodies_);
    sweep(terrains_);
}

void BulletWorldSync::BeforeSubstep(float dt, bool automaticGear) {
    for (PhysicsEntry* entry : bodiesInWorld_)
        entry->velocityBeforeSubstep = entry->Body()->getLinearVelocity();
    for (auto& [car, vehicle] : vehicles_) vehicle->BeforeSubstep(dt, automaticGear);
}

// Carries riding triggers to the pose their body has just reached, ready for the next substep's
// collision pass. Without this they would lag behind until the next Sync.
void BulletWorldSync::AfterSubstep() {
    for (PhysicsEntry* trigger : ridingTriggers_) {
        const PhysicsEntry* owner = trigger->ownerBody;
        if (!owner || !owner->inWorld) continue;
        trigger->collision->setWorldTransform(owner->ObjectFrame() * trigger->offsetInOwner);
        world_.updateSingleAabb(trigger->collision.get());
    }
}

void BulletWorldSync::WriteBack() {
    // The list is in walk order, so a body is written before any body below it, whose world pose
    // would otherwise be shifted by its parent's move.
    for (PhysicsEntry* entry : bodiesInWorld_) {
        SceneObject* object = entry->object.Get();
        RigidBody* rigidBody = entry->rigidBody.Get();
        if (!object || !rigidBody) continue;
        // The scene decides where a frozen body is, so no pose is written and any velocity set on
        // it is cleared.
        if (entry->kinematic) {
            rigidBody->velocity = entry->lastVelocity = {};
            continue;
        }
        // Bullet leaves a sleeping body where it is: once written, it needs no more until it wakes.
        const bool asleep = entry->Body()->getActivationState() == ISLAND_SLEEPING;
        // The first pass after a body falls asleep still writes its final pose; later ones skip
        // it.
        if (asleep && entry->writtenAsleep) continue;
        entry->writtenAsleep = asleep;
        // ObjectFrame gives the pose of the object, not of the centre of mass at which Bullet
        // keeps the body.
        const btTransform frame = entry->ObjectFrame();
        object->SetPosition(FromBt(frame.getOrigin()));
        object->SetRotation(FromBt(frame.getRotation()));
        // Read back, so that rounding in the parent chain does not read as a teleport next frame.
        entry->lastPosition = object->Position();
        entry->lastRotation = object->Rotation();
        // Both values are set together, so that MatchVelocity does not take Bullet's result for a
        // change by the game.
        rigidBody->velocity = entry->lastVelocity = FromBt(entry->Body()->getLinearVelocity());
    }
    // Last, because each car lays out its wheels from the object pose written above.
    for (auto& [car, vehicle] : vehicles_) vehicle->EndStep();
}

}  // namespace kerbside
