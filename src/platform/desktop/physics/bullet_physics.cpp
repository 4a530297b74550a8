#include "platform/desktop/physics/bullet_physics.h"

namespace kerbside {

struct BulletPhysics::World {};

BulletPhysics::BulletPhysics(Engine&) : world_(std::make_unique<World>()) {}
BulletPhysics::~BulletPhysics() = default;
void BulletPhysics::Step(double, PhysicsEventSink&) {}

}  // namespace kerbside
