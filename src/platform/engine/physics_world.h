#pragma once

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

// The physics of a driver: Bullet on the desktop, injected events in the headless driver.
class PhysicsWorld {
public:
    virtual ~PhysicsWorld() = default;
    virtual void Step(double gameDelta, PhysicsEventSink& sink) = 0;
};

}  // namespace kerbside
