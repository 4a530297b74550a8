#include "platform/engine/nav_agent.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/engine.h"
#include "platform/engine/scene_object.h"

namespace kerbside {

KERBSIDE_REFLECT(NavAgent, Component) {
    KERBSIDE_FIELDS(enabled, isStopped, speed, autoBraking, radius, lookAhead);
    // A destination set from a script or the inspector is walked to, as one the game sets.
    t.Property(
        "destination", ArgKind::Vec3, [](NavAgent& a) { return Value(a.destination); },
        [](NavAgent& a, const Value& v) {
            Vec3 target;
            if (!ValueTraits<Vec3>::From(v, target)) return false;
            a.SetDestination(target);
            return true;
        });
    t.Property("pathPending", &NavAgent::PathPending);
    t.Property("remainingDistance", &NavAgent::RemainingDistance);
    t.Property("givingWay", &NavAgent::GivingWay);
}

void NavAgent::SetDestination(Vec3 target) {
    destination = target;
    hasDestination_ = true;
    pathPending_ = true;
}

namespace {

float FlatDistance(Vec3 from, Vec3 to) {
    const float dx = to.x - from.x, dz = to.z - from.z;
    return std::sqrt(dx * dx + dz * dz);
}

}  // namespace

bool NavAgent::Walk(float deltaTime) {
    if (!hasDestination_) return false;
    pathPending_ = false;
    SceneObject& object = Owner();
    const Vec3 from = object.Position();
    const float distance = FlatDistance(from, destination);
    remainingDistance_ = distance;
    givingWay_ = false;
    // Written so that a NaN (or an endless destination) stands still rather than walking the
    // object off to nowhere.
    if (isStopped || !(distance > 0) || !std::isfinite(distance) || !(deltaTime > 0) || !(speed > 0))
        return false;

    // Braking follows a constant deceleration, so that the agent does come to rest on the point.
    float pace = speed;
    if (autoBraking && distance < kBrakingDistance) pace *= std::sqrt(distance / kBrakingDistance);
    const NavObstacle::Way way = NavObstacle::GiveWay(object.GetEngine().NavObstacles(), from, destination,
                                                      std::min(pace * deltaTime, distance), radius, lookAhead);
    givingWay_ = way.waiting;
    const float step = way.distance;
    const Vec3 heading{(destination.x - from.x) / distance, 0, (destination.z - from.z) / distance};
    // Facing the way on while it waits: a walker looks at what holds it up.
    object.SetRotation(Quat::LookRotation(heading));
    if (!(step > 0)) return false;
    object.SetPosition(step >= distance ? Vec3{destination.x, from.y, destination.z} : from + heading * step);
    remainingDistance_ = distance - step;
    return true;
}

}  // namespace kerbside
