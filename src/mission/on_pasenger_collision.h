#pragma once

#include "platform/engine/behaviour.h"

namespace kerbside {

class passengerPickUp;

// On the trigger volume where the walking passenger reaches the car door.
class OnPasengerCollision : public Behaviour {
    KERBSIDE_TYPE(OnPasengerCollision)

protected:
    void OnTriggerEnter(SceneObject& other) override;

private:
    Ref<passengerPickUp> PP;
};

}  // namespace kerbside
