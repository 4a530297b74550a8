#include "world/run_button.h"

namespace kerbside {

KERBSIDE_REFLECT(RunButton, Behaviour) {
    KERBSIDE_FIELDS(keyPress);
}

// TODO(world): stub until keys land.
void RunButton::Update() {}

}  // namespace kerbside
