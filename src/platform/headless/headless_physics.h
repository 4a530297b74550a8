#pragma once

#include <vector>

#include "platform/engine/engine_object.h"
#include "platform/engine/physics_world.h"
#include "platform/engine/scene_object.h"

namespace kerbside {

// Physics without motion: tests and scripts queue what the desktop physics would report, and the
// next physics step delivers it, as Bullet's would: not when either object is out of physics by then
// (see TakesPartInPhysics).
class HeadlessPhysics final : public PhysicsWorld {
public:
    void QueueTriggerEnter(SceneObject& body, SceneObject& trigger);
    void QueueContact(SceneObject& a, SceneObject& b, Vec3 relativeVelocity);
    void Step(double gameDelta, PhysicsEventSink& sink) override;
    size_t Pending() const { return queue_.size(); }

private:
    std::vector<PhysicsEvent> queue_;
    std::vector<PhysicsEvent> delivering_;
};

}  // namespace kerbside
