#include "world/button_anim.h"

namespace kerbside {

KERBSIDE_REFLECT(ButtonAnim, Behaviour) {
    KERBSIDE_OPS(ButtonAnimationCont);
    KERBSIDE_ROUTINES(TimeDelay);
}

// TODO(world): stubs until the press look lands.
void ButtonAnim::ButtonAnimationCont() {}
Sequence ButtonAnim::TimeDelay() { co_return; }

}  // namespace kerbside
