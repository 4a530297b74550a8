/*
 * Compares each reported hold with the stored one and invokes the matching binding only on a
 * change.
 */
#include "platform/engine/steering_buttons.h"

#include "platform/engine/engine.h"
#include "platform/engine/scene_object.h"

namespace kerbside {

KERBSIDE_REFLECT(SteeringButtons, Component) {
    t.Property("leftHeld", &SteeringButtons::LeftHeld, &SteeringButtons::SetLeft)
        .Property("rightHeld", &SteeringButtons::RightHeld, &SteeringButtons::SetRight);
}

void SteeringButtons::Set(bool& state, bool held, const ButtonBinding& down, const ButtonBinding& up) {
    if (state == held || IsDestroyed()) return;
    // Stored before the call, so a binding that reports the same state again returns at once.
    state = held;
    std::string why;
    if (!(held ? down : up).Invoke(why)) GetEngine().GetLog().Write("The steering buttons are " + why);
}

}  // namespace kerbside
