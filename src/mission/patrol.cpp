#include "mission/patrol.h"

#include "platform/engine/nav_agent.h"

namespace kerbside {

KERBSIDE_REFLECT(Patrol, Behaviour) {
    KERBSIDE_FIELDS(points, destPoint, agent);
    KERBSIDE_OPS(GotoNextPoint);
}

void Patrol::Start() {}
void Patrol::Update() {}
void Patrol::GotoNextPoint() {}

}  // namespace kerbside
