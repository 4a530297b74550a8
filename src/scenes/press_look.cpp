/*
 * Compares the animator's bool with the last shown state each frame and recolours the image only
 * on a change.
 */
#include "scenes/press_look.h"

#include "platform/engine/animator.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/ui_components.h"

namespace kerbside {

KERBSIDE_REFLECT(PressLook, Behaviour) {
    KERBSIDE_FIELDS(flag, pressed);
}

void PressLook::Awake() {
    // Taken before LateUpdate first tints the face, or the pressed colour could be kept as the
    // released one.
    if (auto* face = Owner().GetComponent<Image>()) released_ = face->color;
}

void PressLook::LateUpdate() {
    const Animator* animator = Owner().GetComponent<Animator>();
    auto* face = Owner().GetComponent<Image>();
    if (!face) return;
    bool on = animator && animator->GetBool(flag);
    if (on == shown_) return;
    shown_ = on;
    face->color = on ? pressed : released_;
}

}  // namespace kerbside
