#include "world/button_anim.h"

#include "platform/engine/animator.h"
#include "platform/engine/scene_object.h"

namespace kerbside {

KERBSIDE_REFLECT(ButtonAnim, Behaviour) {
    KERBSIDE_OPS(ButtonAnimationCont);
    KERBSIDE_ROUTINES(TimeDelay);
}

void ButtonAnim::ButtonAnimationCont() {
    // Each press runs on its own: an earlier press's release may end a later one's look early.
    StartSequence(TimeDelay());
}

Sequence ButtonAnim::TimeDelay() {
    if (auto* animator = Owner().GetComponent<Animator>()) animator->SetBool("Pressed", true);
    co_await WaitSeconds{kPressSeconds};
    if (auto* animator = Owner().GetComponent<Animator>()) animator->SetBool("Pressed", false);
}

}  // namespace kerbside
