#pragma once

#include <cstddef>
#include <memory>

#include "platform/engine/physics_world.h"

namespace kerbside {

class Engine;

// Bullet behind the engine's physics step: the scene's colliders, rigid bodies, trigger volumes,
// terrain heightfields and the cars' raycast vehicles. Each step first brings Bullet in line
// with the scene (new, removed, moved or switched objects), then steps at 120 Hz and reports
// trigger enters and contacts with their relative velocity.
//
// Scene set-up it expects:
// - Solid ground and buildings: Colliders without a RigidBody (static), or a Terrain.
// - Moving things: a RigidBody on the object; its solid Colliders and those of its children make
//   one body. A kinematic RigidBody is frozen where game code puts it.
// - Triggers: Colliders with isTrigger. A solid body entering one is reported once per entry, as
//   TriggerEntered(body's object, trigger's object); triggers do not meet each other.
// - A car: CarController and RigidBody on one object, its chassis Collider(s) ending above the tyres,
//   optional wheel objects below it (see BulletVehicle). The automatic gearbox follows the engine's
//   VehicleRegistry service when there is one.
class BulletPhysics final : public PhysicsWorld {
public:
    explicit BulletPhysics(Engine& engine);
    ~BulletPhysics() override;
    void Step(double gameDelta, PhysicsEventSink& sink) override;
    std::optional<float> FirstStaticHit(Vec3 from, Vec3 to) const override;

    // Bullet objects made from the scene, for tests and the benchmark.
    size_t EntryCount() const;

private:
    struct World;
    Engine& engine_;
    std::unique_ptr<World> world_;
};

}  // namespace kerbside
