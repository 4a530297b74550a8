#pragma once

#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/engine/reflect.h"

namespace kerbside {

// Something on the ground that walkers give way to: the footprint, seen from above, of the first
// solid box collider on its object, turned with it. Navigation agents (and walkers that move
// themselves, through GiveWay) stop and wait while one stands a short way ahead on their way, go on
// once it has left, and never step into one. One that covers where a walker is going is what the
// walker walks to (a passenger to the car): it walks right up to it, and no further.
class NavObstacle : public Component {
    KERBSIDE_TYPE(NavObstacle)
public:
    bool enabled = true;

    // How far a walker keeps from a footprint: half a person's width.
    static constexpr float kWalkerRadius = 0.3f;
    // A walker waits for an obstacle about a body length ahead, within this many degrees either
    // side of its way.
    static constexpr float kLookAhead = 1.8f;
    static constexpr float kConeDegrees = 20;

    // One step of a walker: how far it may go towards its goal, and whether an obstacle holds it up.
    struct Way {
        float distance = 0;
        bool waiting = false;
    };
    // A walker at `from` walking towards `goal` wants to go `step` metres this frame (in x/z).
    static Way GiveWay(const std::vector<NavObstacle*>& obstacles, Vec3 from, Vec3 goal, float step,
                       float radius = kWalkerRadius, float lookAhead = kLookAhead);

    // Enabled, on an object active in the hierarchy, with a box to stand for it.
    bool Live() const;
    // In x/z: whether `point` lies inside the footprint grown by `margin` on every side.
    bool Covers(Vec3 point, float margin) const;
    // In x/z: how far from `from` along the unit `heading` the footprint grown by `margin` begins;
    // 0 from inside it, infinity when the way misses it.
    float DistanceAlong(Vec3 from, Vec3 heading, float margin) const;

private:
    struct Footprint {
        Vec3 center, right, forward;  // flat, the axes unit length
        float halfWidth = 0, halfLength = 0;
        bool Covers(Vec3 point, float margin) const;
        float DistanceAlong(Vec3 from, Vec3 heading, float margin) const;
    };
    bool FootprintNow(Footprint& out) const;
};

}  // namespace kerbside
