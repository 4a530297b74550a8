#pragma once

#include "platform/engine/behaviour.h"

namespace kerbside {

// The steering buttons' held look: "Left" and "Right" on its own animator while held.
class SteeringAnimController : public Behaviour {
    KERBSIDE_TYPE(SteeringAnimController)
public:
    void PointerDownLeft();
    void PointerUPLeft();
    void PointerDownRight();
    void PointerUPRight();
};

}  // namespace kerbside
