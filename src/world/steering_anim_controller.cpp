#include "world/steering_anim_controller.h"

namespace kerbside {

KERBSIDE_REFLECT(SteeringAnimController, Behaviour) {
    KERBSIDE_OPS(PointerDownLeft, PointerUPLeft, PointerDownRight, PointerUPRight);
}

// TODO(world): stubs until the steering look lands.
void SteeringAnimController::PointerDownLeft() {}
void SteeringAnimController::PointerUPLeft() {}
void SteeringAnimController::PointerDownRight() {}
void SteeringAnimController::PointerUPRight() {}

}  // namespace kerbside
