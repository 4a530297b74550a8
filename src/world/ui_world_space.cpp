#include "world/ui_world_space.h"

namespace kerbside {

KERBSIDE_REFLECT(UIWorldSpace, Behaviour) {
    KERBSIDE_FIELDS(bar);
}

// TODO(world): stub until the markers land.
void UIWorldSpace::Update() {}

}  // namespace kerbside
