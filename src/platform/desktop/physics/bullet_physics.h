#pragma once

#include <memory>

#include "platform/engine/physics_world.h"

namespace kerbside {

class Engine;

// Bullet behind the engine's physics step: the scene's colliders, rigid bodies, trigger volumes,
// terrain heightfields and the player car's raycast vehicle. Each step first brings Bullet in line
// with the scene (new, removed, moved or switched objects), then steps at 120 Hz and reports
// trigger enters and contacts with their relative velocity.
class BulletPhysics final : public PhysicsWorld {
public:
    explicit BulletPhysics(Engine& engine);
    ~BulletPhysics() override;
    void Step(double gameDelta, PhysicsEventSink& sink) override;

private:
    struct World;
    std::unique_ptr<World> world_;
};

}  // namespace kerbside
