#pragma once

#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/engine/nav_obstacle.h"
#include "platform/engine/reflect.h"

namespace kerbside {

// Walks its object towards a destination over the ground. The engine moves it in its frame, right
// after the physics step: straight towards the destination in x/z, turned to face where it walks,
// kept on a terrain under it (or at its height without one). A path is worked out by the engine's
// next step after SetDestination, as a path query takes a frame. It gives way to the engine's
// obstacles (NavObstacle): waits while one stands just ahead, and never steps into one.
class NavAgent : public Component {
    KERBSIDE_TYPE(NavAgent)
public:
    bool enabled = true;
    // Keeps the path but stands still.
    bool isStopped = false;
    float speed = 1.4f;  // m/s, a person's walking pace
    // Slows down over the last metre to stop at the destination; without it the agent walks at full
    // speed up to the point, as a patrol that goes straight on to the next one wants.
    bool autoBraking = true;
    // Half the walker's width, which it keeps from an obstacle, and how far ahead one holds it up.
    float radius = NavObstacle::kWalkerRadius;
    float lookAhead = NavObstacle::kLookAhead;
    Vec3 destination;  // set through SetDestination

    void SetDestination(Vec3 target);
    bool HasDestination() const { return hasDestination_; }
    // Until the engine has worked out the path to a new destination.
    bool PathPending() const { return pathPending_; }
    // x/z distance left to the destination, as of the engine's last step.
    float RemainingDistance() const { return remainingDistance_; }
    // An obstacle held the agent up in the engine's last step.
    bool GivingWay() const { return givingWay_; }

    // Distance over which auto-braking slows the agent down.
    static constexpr float kBrakingDistance = 1.0f;

private:
    friend class Engine;
    // The engine's step: works out a pending path and walks `deltaTime` game seconds of it in x/z;
    // true when the object moved (the engine then puts it on the ground).
    bool Walk(float deltaTime);

    bool hasDestination_ = false;
    bool pathPending_ = false;
    float remainingDistance_ = 0;
    bool givingWay_ = false;
};

}  // namespace kerbside
