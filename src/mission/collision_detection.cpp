#include "mission/collision_detection.h"

namespace kerbside {

KERBSIDE_REFLECT(CollisionDetection, Behaviour) {
    KERBSIDE_ROUTINES(AfterCollision);
}

void CollisionDetection::OnTriggerEnter(SceneObject&) {}
Sequence CollisionDetection::AfterCollision() {
    co_return;
}

}  // namespace kerbside
