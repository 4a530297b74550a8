#pragma once

#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/desktop/physics/bullet_includes.h"
#include "platform/engine/engine_object.h"
#include "platform/engine/physics_components.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/terrain.h"

namespace kerbside {

// Collision groups: triggers meet solid things only, statics meet moving things only, and wheel
// rays see solid ground and bodies. A walker is a solid collider without a body that a navigation
// agent moves: it meets what moves and every trigger, but not the still world it walks through.
namespace collision_group {
constexpr int kStatic = 1 << 0;
constexpr int kBody = 1 << 1;
constexpr int kStaticTrigger = 1 << 2;
constexpr int kMovingTrigger = 1 << 3;
constexpr int kRay = 1 << 4;
constexpr int kWalker = 1 << 5;
constexpr int kStaticMask = kBody | kMovingTrigger | kRay;
constexpr int kBodyMask = kStatic | kBody | kStaticTrigger | kMovingTrigger | kRay | kWalker;
constexpr int kStaticTriggerMask = kBody | kWalker;
constexpr int kMovingTriggerMask = kStatic | kBody | kWalker;
constexpr int kWalkerMask = kBody | kStaticTrigger | kMovingTrigger | kRay;
constexpr int kRayMask = kStatic | kBody | kWalker;
}  // namespace collision_group

// The size of the object's unit box in the world: Bullet's shapes take no mirrored scale.
inline Vec3 WorldScale(const SceneObject& object) {
    const Vec3 s = object.LossyScale();
    return {std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)};
}

// One Bullet collision object made from the scene: a static collider, a trigger, a rigid body
// (with the solid colliders below it as one compound) or a terrain. Each Bullet object's user
// pointer leads back here.
struct PhysicsEntry {
    enum class Kind { Static, Trigger, Body, Terrain };
    Kind kind = Kind::Static;
    // The object whose transform places the entry and that events name.
    Ref<SceneObject> object;
    Ref<Collider> collider;    // Static, Trigger
    Ref<RigidBody> rigidBody;  // Body
    Ref<Terrain> terrain;      // Terrain

    std::unique_ptr<btCollisionShape> shape;
    std::vector<std::unique_ptr<btCollisionShape>> childShapes;  // of a compound
    std::unique_ptr<btCollisionObject> collision;
    std::vector<float> heights;  // a terrain's own copy: Bullet reads it in place
    bool inWorld = false;
    int group = 0, mask = 0;
    uint64_t seenPass = 0;

    // What the shape was built from; a change rebuilds it.
    std::vector<float> shapeKey;

    // The object's world transform as physics last placed or wrote it.
    Vec3 lastPosition;
    Quat lastRotation;
    bool placed = false;

    // Bodies: the centre of mass in the object's frame (the Bullet body sits there), and state.
    btTransform centerOfMass = btTransform::getIdentity();
    bool kinematic = false;
    float mass = 0;
    Vec3 lastVelocity;
    bool writtenAsleep = false;  // the transform written back since the body last fell asleep
    btVector3 velocityBeforeSubstep{0, 0, 0};
    // Object-frame bounds of the solid colliders (cars place default wheels from them).
    Vec3 boundsMin, boundsMax;

    // Triggers below a body move with it: the body and the trigger's transform in its object frame.
    PhysicsEntry* ownerBody = nullptr;
    btTransform offsetInOwner = btTransform::getIdentity();
    // Walkers: the object of the navigation agent nearest above them, whose own triggers they carry.
    Ref<SceneObject> walkedBy;

    btRigidBody* Body() const { return btRigidBody::upcast(collision.get()); }
    bool IsMoving() const {
        return kind == Kind::Body || ownerBody != nullptr || group == collision_group::kWalker;
    }
    // The Bullet transform of the object's frame.
    btTransform ObjectFrame() const { return collision->getWorldTransform() * centerOfMass.inverse(); }
};

}  // namespace kerbside
