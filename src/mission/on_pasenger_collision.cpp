#include "mission/on_pasenger_collision.h"

#include "mission/passenger_pick_up.h"

namespace kerbside {

KERBSIDE_REFLECT(OnPasengerCollision, Behaviour) {
    KERBSIDE_FIELDS(PP);
}

void OnPasengerCollision::OnTriggerEnter(SceneObject&) {}

}  // namespace kerbside
