#pragma once

#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/desktop/physics/bullet_contact_tracker.h"
#include "platform/desktop/physics/bullet_includes.h"
#include "platform/desktop/physics/bullet_vehicle.h"
#include "platform/desktop/physics/physics_entry.h"

namespace kerbside {

class Engine;
class CarController;

// Keeps Bullet in line with the scene. Each frame it walks the scene and makes, rebuilds, moves,
// switches or removes Bullet objects to match: a Collider without a RigidBody above it is static; a
// RigidBody is one body of all the solid Colliders below it (down to the next RigidBody); a trigger
// Collider below a RigidBody moves with that body; a Terrain is a heightfield. An object moved by game
// code since physics last placed it is teleported; solid colliders without a body on an object that a
// navigation agent walks (or below one) are walkers, which meet triggers as they go, but not those
// they carry. After the substeps it writes the bodies back.
class BulletWorldSync {
public:
    BulletWorldSync(btDiscreteDynamicsWorld& world, BulletContactTracker& tracker, Log& log);
    ~BulletWorldSync();
    BulletWorldSync(const BulletWorldSync&) = delete;
    BulletWorldSync& operator=(const BulletWorldSync&) = delete;

    void Sync(Engine& engine, bool automaticGear);
    void BeforeSubstep(float dt, bool automaticGear);
    void AfterSubstep();
    void WriteBack();

    size_t EntryCount() const { return colliders_.size() + bodies_.size() + terrains_.size(); }
    BulletVehicle* VehicleOf(const CarController& car) const;

private:
    void SyncBody(SceneObject& object, RigidBody& rigidBody, bool automaticGear);
    // The steps of SyncBody, in its order.
    PhysicsEntry& BodyEntry(SceneObject& object, RigidBody& rigidBody);
    void MatchFrozenAndMass(PhysicsEntry& entry, RigidBody& rigidBody, float mass, bool isCar);
    void MatchGravity(PhysicsEntry& entry, const RigidBody& rigidBody);
    // Places the body where game code moved its object; true when a moving body was put down
    // after physics had placed it, which leaves it standing still.
    bool FollowGameMove(PhysicsEntry& entry, SceneObject& object, RigidBody& rigidBody, bool wasPlaced);
    void MatchVelocity(PhysicsEntry& entry, const RigidBody& rigidBody);
    void Walk(SceneObject& object, SceneObject* bodyObject, SceneObject* walkedBy, bool automaticGear);
    void SyncCollider(SceneObject& object, Collider& collider, SceneObject* bodyObject,
                      SceneObject* walkedBy);
    void SyncTerrain(SceneObject& object, Terrain& terrain);
    void SyncVehicle(CarController& car, PhysicsEntry& chassis, bool automaticGear);
    void BuildCompound(PhysicsEntry& entry, SceneObject& object, bool isCar);
    void PlaceBody(PhysicsEntry& entry, SceneObject& object);
    // Leaving the world ends the entry's touches unless it only leaves to be rebuilt.
    void SetInWorld(PhysicsEntry& entry, bool inWorld, bool forget = true);
    void Remove(PhysicsEntry& entry);
    void DropVehicleOf(const PhysicsEntry& chassis);
    void SweepUnseen();

    btDiscreteDynamicsWorld& world_;
    BulletContactTracker& tracker_;
    Log& log_;
    std::unordered_map<const Collider*, std::unique_ptr<PhysicsEntry>> colliders_;
    std::unordered_map<const RigidBody*, std::unique_ptr<PhysicsEntry>> bodies_;
    std::unordered_map<const Terrain*, std::unique_ptr<PhysicsEntry>> terrains_;
    std::unordered_map<const CarController*, std::unique_ptr<BulletVehicle>> vehicles_;
    // This frame's bodies in the world and triggers riding on them.
    std::vector<PhysicsEntry*> bodiesInWorld_;
    std::vector<PhysicsEntry*> ridingTriggers_;
    uint64_t pass_ = 0;
    std::vector<float> scratchKey_;  // kept, so that an unchanged collider costs no allocation
};

}  // namespace kerbside
