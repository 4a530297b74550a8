#pragma once

#include <vector>

#include "platform/engine/engine_object.h"
#include "platform/engine/math.h"

namespace kerbside {

class SceneObject;

// Where a physics driver reports what its step found, in the engine's physics step.
class PhysicsEventSink {
public:
    virtual void TriggerEntered(SceneObject& body, SceneObject& trigger) = 0;
    virtual void Contacted(SceneObject& a, SceneObject& b, Vec3 relativeVelocity) = 0;

protected:
    ~PhysicsEventSink() = default;
};

// A trigger enter (body `a` entered trigger `b`) or the beginning of a contact, as a driver's
// physics found it.
struct PhysicsEvent {
    Ref<SceneObject> a, b;
    bool contact = false;
    Vec3 relativeVelocity;  // a's velocity minus b's, just before they met
};

// Hands the events to the sink in order; an event whose object an earlier reaction destroyed is
// dropped.
void DeliverPhysicsEvents(const std::vector<PhysicsEvent>& events, PhysicsEventSink& sink);

// The physics of a driver: Bullet on the desktop, injected events in the headless driver.
class PhysicsWorld {
public:
    virtual ~PhysicsWorld() = default;
    virtual void Step(double gameDelta, PhysicsEventSink& sink) = 0;
};

}  // namespace kerbside
