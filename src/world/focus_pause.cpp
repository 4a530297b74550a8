#include "world/focus_pause.h"

#include "platform/engine/engine.h"
#include "platform/engine/ui_components.h"

namespace kerbside {

KERBSIDE_REFLECT(FocusPause, Behaviour) {}

void FocusPause::OnApplicationFocus(bool focused) {
    if (focused || GetEngine().Time().timeScale < 1.0) return;
    // Click refuses a button that is locked by a panel or hidden, as a tap would be.
    if (auto* button = Owner().GetComponent<Button>()) button->Click();
}

}  // namespace kerbside
