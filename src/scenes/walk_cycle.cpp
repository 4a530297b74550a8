/*
 * Swings a figure's legs and arms as a sine wave while the animator's "IsWalk" is set. Each
 * LateUpdate advances a shared phase and turns every limb from it, neighbours in a list going
 * opposite ways.
 */
#include "scenes/walk_cycle.h"

#include <cmath>

#include "platform/engine/animator.h"
#include "platform/engine/engine.h"

namespace kerbside {

KERBSIDE_REFLECT(WalkCycle, Behaviour) {
    KERBSIDE_FIELDS(legs, arms, swingDegrees, stridesPerSecond);
}

void WalkCycle::LateUpdate() {
    const Animator* animator = Owner().GetComponent<Animator>();
    bool walking = animator && animator->GetBool("IsWalk");
    // Standing, the limbs were put at rest once and stay so.
    if (!walking && phase_ == 0 && rested_) return;
    rested_ = !walking;
    // The phase is a fraction of one stride: at 0.25 the swing is at its full angle. Stopping
    // resets it to 0, so this pass writes the rest pose.
    phase_ = walking ? std::fmod(phase_ + stridesPerSecond * float(GetEngine().Time().deltaTime), 1.0f) : 0;
    float swing = swingDegrees * std::sin(2 * kPi * phase_);
    // Each arm swings with the opposite leg.
    auto turn = [&](const std::vector<Ref<SceneObject>>& limbs, float degrees) {
        float side = 1;
        for (const Ref<SceneObject>& limb : limbs) {
            if (SceneObject* hinge = limb.Get())
                hinge->localRotation = Quat::AngleAxis(side * degrees, Vec3::Right());
            side = -side;
        }
    };
    turn(legs, swing);
    turn(arms, -swing);
}

}  // namespace kerbside
