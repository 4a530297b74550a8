#include "platform/desktop/physics/bullet_physics.h"

#include <algorithm>

#include "platform/desktop/physics/bullet_contact_tracker.h"
#include "platform/desktop/physics/bullet_includes.h"
#include "platform/desktop/physics/bullet_world_sync.h"
#include "platform/desktop/physics/physics_entry.h"
#include "platform/desktop/physics/physics_tuning.h"
#include "platform/engine/engine.h"
#include "platform/vehicle/vehicle_registry.h"

namespace kerbside {

using namespace physics_tuning;

struct BulletPhysics::World {
    explicit World(Log& log) : sync(dynamics, tracker, log) {
        dynamics.setGravity({0, -kGravity, 0});
        // Still things do not move unless the sync moves them, and then it updates their bounds itself.
        dynamics.setForceUpdateAllAabbs(false);
    }

    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld dynamics{&dispatcher, &broadphase, &solver, &configuration};
    BulletContactTracker tracker;
    BulletWorldSync sync;
    double pending = 0;  // game seconds not yet stepped
};

BulletPhysics::BulletPhysics(Engine& engine)
    : engine_(engine), world_(std::make_unique<World>(engine.GetLog())) {}

BulletPhysics::~BulletPhysics() = default;

size_t BulletPhysics::EntryCount() const {
    return world_->sync.EntryCount();
}

void BulletPhysics::Step(double gameDelta, PhysicsEventSink& sink) {
    World& w = *world_;
    const VehicleRegistry* registry = engine_.Services().Get<VehicleRegistry>();
    const bool automaticGear = registry ? registry->automaticGear : true;
    w.sync.Sync(engine_, automaticGear);

    // Fixed substeps: a frame of 1/60 s is two of them; the tiny time scales of the game's pauses
    // gather time until a whole substep is due.
    w.pending += gameDelta;
    int substeps = 0;
    constexpr double kRounding = 1e-9;
    while (w.pending + kRounding >= kFixedStep && substeps < kMaxSubsteps) {
        w.sync.BeforeSubstep(float(kFixedStep), automaticGear);
        w.dynamics.stepSimulation(btScalar(kFixedStep), 0);
        w.sync.AfterSubstep();
        w.tracker.Scan(w.dispatcher);
        w.pending -= kFixedStep;
        ++substeps;
    }
    w.pending = std::clamp(w.pending, 0.0, kFixedStep);
    w.sync.WriteBack();

    DeliverPhysicsEvents(w.tracker.TakeEvents(), sink);
}

std::optional<float> BulletPhysics::FirstStaticHit(Vec3 from, Vec3 to) const {
    if ((to - from).Length() < 1e-6f) return std::nullopt;
    const btVector3 a = ToBt(from), b = ToBt(to);
    btCollisionWorld::ClosestRayResultCallback hit(a, b);
    // Seen as the wheels' rays are, but by the still world alone.
    hit.m_collisionFilterGroup = collision_group::kRay;
    hit.m_collisionFilterMask = collision_group::kStatic;
    world_->dynamics.rayTest(a, b, hit);
    if (!hit.hasHit()) return std::nullopt;
    return float(hit.m_closestHitFraction);
}

}  // namespace kerbside
