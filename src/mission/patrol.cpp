#include "mission/patrol.h"

#include "platform/engine/nav_agent.h"

namespace kerbside {

KERBSIDE_REFLECT(Patrol, Behaviour) {
    KERBSIDE_FIELDS(points, destPoint, agent);
    KERBSIDE_OPS(GotoNextPoint);
}

void Patrol::Start() {
    agent = Owner().GetComponent<NavAgent>();
    // Straight on to the next point instead of slowing down at each one.
    if (agent) agent->autoBraking = false;
    GotoNextPoint();
}

void Patrol::Update() {
    if (agent && !agent->PathPending() && agent->RemainingDistance() < kArrivalDistance) GotoNextPoint();
}

void Patrol::GotoNextPoint() {
    if (points.empty() || !agent) return;
    // A point index set from outside the route starts it over.
    if (destPoint < 0 || size_t(destPoint) >= points.size()) destPoint = 0;
    if (SceneObject* point = points[size_t(destPoint)].Get()) agent->SetDestination(point->Position());
    destPoint = int32_t((size_t(destPoint) + 1) % points.size());
}

}  // namespace kerbside
