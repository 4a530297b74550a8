#include "world/way_points.h"

#include "platform/engine/engine.h"

namespace kerbside {

KERBSIDE_REFLECT(WayPoints, Behaviour) {
    KERBSIDE_FIELDS(wayPointList, currentWayPoint, targetWayPoint, speed);
}

namespace {

Vec3 MoveTowards(Vec3 from, Vec3 to, float maxStep) {
    Vec3 left = to - from;
    float distance = left.Length();
    if (distance <= maxStep || distance == 0) return to;
    return from + left * (maxStep / distance);
}

// Squared distance under which the walker is at its target.
constexpr float kArrivedSq = 1e-10f;

}  // namespace

void WayPoints::Update() {
    const auto count = int32_t(wayPointList.size());
    // A negative start is no index at all: the walker stands, as beyond the route's end.
    if (currentWayPoint >= 0 && currentWayPoint < count) {
        if (!targetWayPoint) targetWayPoint = wayPointList[size_t(currentWayPoint)];
        walk();
    }
    if (currentWayPoint == count) currentWayPoint = 0;
}

void WayPoints::walk() {
    // A waypoint gone from the scene leaves the walker where it is.
    if (!targetWayPoint) return;
    SceneObject& self = Owner();
    const Vec3 target = targetWayPoint->Position();
    const float step = speed * float(GetEngine().Time().deltaTime);
    self.SetPosition(MoveTowards(self.Position(), target, step));
    // Standing on the target there is no direction to face: keep the last one.
    const Vec3 ahead = target - self.Position();
    if (Vec3::Dot(ahead, ahead) > kArrivedSq) self.LookAt(target);
    if (Vec3::Dot(ahead, ahead) < kArrivedSq) {
        // The index is read before it moves on, so the first waypoint is taken twice.
        targetWayPoint = wayPointList[size_t(currentWayPoint)];
        ++currentWayPoint;
    }
}

}  // namespace kerbside
