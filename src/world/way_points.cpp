#include "world/way_points.h"

#include <algorithm>

#include "platform/engine/engine.h"
#include "platform/engine/nav_obstacle.h"

namespace kerbside {

KERBSIDE_REFLECT(WayPoints, Behaviour) {
    KERBSIDE_FIELDS(wayPointList, currentWayPoint, targetWayPoint, speed);
    t.Property("givingWay", &WayPoints::GivingWay);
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
    const Vec3 from = self.Position();
    float step = speed * float(GetEngine().Time().deltaTime);
    // Obstacles are met on the ground: a step held short of one is shortened along the slope too.
    const float flatLeft = Vec3{target.x - from.x, 0, target.z - from.z}.Length();
    const NavObstacle::Way way = NavObstacle::GiveWay(GetEngine().NavObstacles(), from, target, step);
    givingWay_ = way.waiting;
    if (way.distance < std::min(step, flatLeft)) step = way.distance * (target - from).Length() / flatLeft;
    self.SetPosition(MoveTowards(from, target, step));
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
