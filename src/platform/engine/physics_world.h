#pragma once

#include <optional>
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

// Whether the object would be in a physics engine's world now: not destroyed, active in the
// hierarchy and, if it has colliders, one of them enabled (for a rigid body, the solid colliders
// below it down to the next body count too, as they are one body with it). Of objects without
// any collider, only a terrain takes part (its heightfield is the collider).
bool TakesPartInPhysics(const SceneObject& object);

// Hands the events to the sink in order. An event is dropped unless both its objects take part in
// physics when it is handed over: a driver may name a switched-off object (the headless one delivers
// what it was told), and an earlier reaction may destroy or switch off one.
void DeliverPhysicsEvents(const std::vector<PhysicsEvent>& events, PhysicsEventSink& sink);

// The physics of a driver: Bullet on the desktop, injected events in the headless driver.
class PhysicsWorld {
public:
    virtual ~PhysicsWorld() = default;
    virtual void Step(double gameDelta, PhysicsEventSink& sink) = 0;
    // How far along the segment from `from` to `to` (0..1) it first meets a still solid: a
    // collider without a body, or ground; nothing when the way is clear. Bodies, walkers and
    // triggers are not met, so a camera's line to its car ignores the car and the traffic. The
    // world as the last step left it.
    virtual std::optional<float> FirstStaticHit(Vec3 from, Vec3 to) const = 0;
};

}  // namespace kerbside
