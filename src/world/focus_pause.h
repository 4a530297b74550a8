#pragma once

#include "platform/engine/behaviour.h"

namespace kerbside {

// Presses the pause button on its own object when the window loses focus during play, as the
// player would: not when the game is already paused (time scale below 1) or a screen has the
// controls locked (the button is then not interactable).
class FocusPause : public Behaviour {
    KERBSIDE_TYPE(FocusPause)

protected:
    void OnApplicationFocus(bool focused) override;
};

}  // namespace kerbside
