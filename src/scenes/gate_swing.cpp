/*
 * Moves an angle towards open or shut at a steady rate and applies it on top of the rotation the
 * hinge had at Start.
 */
#include "scenes/gate_swing.h"

#include <algorithm>

#include "platform/engine/animator.h"
#include "platform/engine/engine.h"

namespace kerbside {

KERBSIDE_REFLECT(GateSwing, Behaviour) {
    KERBSIDE_FIELDS(flag, openDegrees, degreesPerSecond);
}

void GateSwing::Start() {
    closed_ = Owner().localRotation;
}

void GateSwing::LateUpdate() {
    const Animator* animator = Owner().GetComponent<Animator>();
    float target = animator && animator->GetBool(flag) ? openDegrees : 0;
    float step = degreesPerSecond * float(GetEngine().Time().deltaTime);
    // Stops exactly at the target: from 60 with a step of 14, it gives 65, not 74.
    float next = target > angle_ ? std::min(target, angle_ + step) : std::max(target, angle_ - step);
    if (next == angle_) return;
    angle_ = next;
    Owner().localRotation = closed_ * Quat::AngleAxis(angle_, axis);
}

}  // namespace kerbside
