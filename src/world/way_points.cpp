#include "world/way_points.h"

namespace kerbside {

KERBSIDE_REFLECT(WayPoints, Behaviour) {
    KERBSIDE_FIELDS(wayPointList, currentWayPoint, targetWayPoint, speed);
}

// TODO(world): stubs until the walkers land.
void WayPoints::Update() {}
void WayPoints::walk() {}

}  // namespace kerbside
