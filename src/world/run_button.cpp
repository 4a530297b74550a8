#include "world/run_button.h"

#include "platform/engine/engine.h"
#include "platform/engine/ui_components.h"

namespace kerbside {

KERBSIDE_REFLECT(RunButton, Behaviour) {
    KERBSIDE_FIELDS(keyPress);
}

void RunButton::Update() {
    // Only the frame the key goes down: a held key does not repeat.
    if (keyPress.empty() || !GetEngine().Input().KeyDown(keyPress)) return;
    if (auto* button = Owner().GetComponent<Button>()) button->Click();
}

}  // namespace kerbside
