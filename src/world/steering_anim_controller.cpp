/*
 * Turns the press and release of each steering button into a bool on the object's own animator.
 * The two sides are independent, so both can be on at once.
 */
#include "world/steering_anim_controller.h"

#include "platform/engine/animator.h"
#include "platform/engine/scene_object.h"

namespace kerbside {

KERBSIDE_REFLECT(SteeringAnimController, Behaviour) {
    KERBSIDE_OPS(PointerDownLeft, PointerUPLeft, PointerDownRight, PointerUPRight);
}

namespace {

// An object without an Animator is left alone, so the four handlers need no check.
void SetOn(SceneObject& object, const char* parameter, bool value) {
    if (auto* animator = object.GetComponent<Animator>()) animator->SetBool(parameter, value);
}

}  // namespace

void SteeringAnimController::PointerDownLeft() {
    SetOn(Owner(), "Left", true);
}
void SteeringAnimController::PointerUPLeft() {
    SetOn(Owner(), "Left", false);
}
void SteeringAnimController::PointerDownRight() {
    SetOn(Owner(), "Right", true);
}
void SteeringAnimController::PointerUPRight() {
    SetOn(Owner(), "Right", false);
}

}  // namespace kerbside
