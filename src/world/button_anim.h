#pragma once

#include "platform/engine/behaviour.h"

namespace kerbside {

// A button's press look: "Pressed" on its own animator for a tenth of a game second.
class ButtonAnim : public Behaviour {
    KERBSIDE_TYPE(ButtonAnim)
public:
    void ButtonAnimationCont();

    static constexpr double kPressSeconds = 0.1;

private:
    Sequence TimeDelay();
};

}  // namespace kerbside
