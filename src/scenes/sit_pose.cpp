/*
 * Switches a figure between standing and sitting by writing local transforms, only when the
 * animator's bool changes. Start must record the standing height first.
 */
#include "scenes/sit_pose.h"

#include "platform/engine/animator.h"

namespace kerbside {

KERBSIDE_REFLECT(SitPose, Behaviour) {
    KERBSIDE_FIELDS(pelvis, legs, seatDrop);
}

void SitPose::Start() {
    if (SceneObject* p = pelvis.Get()) standingHeight_ = p->localPosition.y;
}

void SitPose::LateUpdate() {
    const Animator* animator = Owner().GetComponent<Animator>();
    bool sit = animator && animator->GetBool("IsSit");
    if (sit == sitting_) return;
    sitting_ = sit;
    // With the default seatDrop the pelvis goes to y -0.15, then back to the saved height.
    if (SceneObject* p = pelvis.Get()) p->localPosition.y = sit ? -seatDrop : standingHeight_;
    for (const Ref<SceneObject>& leg : legs)
        if (SceneObject* hinge = leg.Get())
            hinge->localRotation = Quat::AngleAxis(sit ? -90.0f : 0.0f, Vec3::Right());
}

}  // namespace kerbside
