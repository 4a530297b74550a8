/*
 * Latches a prop's fall and its penalty, each once and independently of the other.
 */
#include "world/breakaway_prop.h"

namespace kerbside {

KERBSIDE_REFLECT(BreakawayProp, Behaviour) {
    KERBSIDE_FIELDS(hideWhenDown, down, penaltyTaken);
    KERBSIDE_OPS(TakePenalty);
}

bool BreakawayProp::TakePenalty() {
    if (penaltyTaken) return false;
    penaltyTaken = true;
    return true;
}

void BreakawayProp::LateUpdate() {
    // The turned up vector's y is the cosine of the lean: 60 degrees gives 0.5, which is down.
    if (down || (Owner().Rotation() * Vec3::Up()).y >= kStandingCos) return;
    down = true;
    for (const Ref<SceneObject>& piece : hideWhenDown)
        if (SceneObject* p = piece.Get()) p->SetActive(false);
}

}  // namespace kerbside
