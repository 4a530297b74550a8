#pragma once

#include "platform/engine/behaviour.h"
#include "platform/engine/scene_object.h"
#include "state/shared_flags.h"

namespace kerbside {

// On the waiting passenger: freezes the car and sets the passenger walking when the car has
// arrived, and takes the passenger off the street once they reach the car.
class passengerPickUp : public Behaviour {
    KERBSIDE_TYPE(passengerPickUp)
public:
    Ref<SceneObject> PlayerCar;

    // Shared flags, at home in state/shared_flags.h with who sets and clears each.
    // The walking passenger has reached the car.
    static constexpr bool& IsGateOpen = SharedFlags::IsGateOpen;
    // The passenger has boarded.
    static constexpr bool& IsPassengerSit = SharedFlags::IsPassengerSit;

    Sequence PassengerHandler();

    // Game seconds between the car's arrival and the passenger's first step.
    static constexpr double kWalkDelaySeconds = 2;

protected:
    void Update() override;
};

}  // namespace kerbside
