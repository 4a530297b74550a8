#pragma once

#include <vector>

#include "platform/engine/engine_object.h"
#include "platform/engine/physics_world.h"
#include "platform/engine/scene_object.h"

namespace kerbside {

class Collider;
class Engine;

// Physics without motion: tests and scripts queue what the desktop physics would report, and the
// next physics step delivers it, as Bullet's would: not when either object is out of physics by then
// (see TakesPartInPhysics). Once attached to an engine it also finds one kind of meeting itself:
// an object walked by a navigation agent (its box colliders and those below it) entering a box
// trigger, as a passenger walks into a car's door trigger. An attached one also answers rays
// against the still solids, each taken as its box (a sphere or a cylinder as the box round it);
// a terrain is not met.
class HeadlessPhysics final : public PhysicsWorld {
public:
    void Attach(const Engine& engine) { engine_ = &engine; }
    void QueueTriggerEnter(SceneObject& body, SceneObject& trigger);
    void QueueContact(SceneObject& a, SceneObject& b, Vec3 relativeVelocity);
    void Step(double gameDelta, PhysicsEventSink& sink) override;
    std::optional<float> FirstStaticHit(Vec3 from, Vec3 to) const override;
    size_t Pending() const { return queue_.size(); }

private:
    struct Overlap {
        Ref<Collider> walker, trigger;
    };
    struct TriggerBox {
        Collider* trigger;
        Vec3 min, max;  // in the world
    };
    void FindWalkersEntering();
    void MeetTriggers(const SceneObject& object, const SceneObject& walked);

    const Engine* engine_ = nullptr;
    std::vector<PhysicsEvent> queue_;
    std::vector<PhysicsEvent> delivering_;
    // Walker and trigger boxes that overlapped in the last step, and those found in this one.
    std::vector<Overlap> overlapping_, overlappingNow_;
    std::vector<TriggerBox> triggers_;  // this step's, kept for its capacity
    bool triggersFound_ = false;
};

}  // namespace kerbside
