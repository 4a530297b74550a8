#include "platform/headless/headless_physics.h"

namespace kerbside {

void HeadlessPhysics::QueueTriggerEnter(SceneObject& body, SceneObject& trigger) {
    queue_.push_back({&body, &trigger, false, {}});
}

void HeadlessPhysics::QueueContact(SceneObject& a, SceneObject& b, Vec3 relativeVelocity) {
    queue_.push_back({&a, &b, true, relativeVelocity});
}

void HeadlessPhysics::Step(double, PhysicsEventSink& sink) {
    // Reactions may queue more; those wait for the next step, as they would in a real one.
    delivering_.swap(queue_);
    DeliverPhysicsEvents(delivering_, sink);
    delivering_.clear();
}

}  // namespace kerbside
