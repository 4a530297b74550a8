#pragma once

#include "platform/engine/behaviour.h"
#include "platform/engine/scene_object.h"

namespace kerbside {

// On the waiting passenger: freezes the car and sets the passenger walking when the car has
// arrived, and takes the passenger off the street once they reach the car.
class passengerPickUp : public Behaviour {
    KERBSIDE_TYPE(passengerPickUp)
public:
    Ref<SceneObject> PlayerCar;

    // The walking passenger has reached the car.
    static inline bool IsGateOpen = false;
    // The passenger has boarded.
    static inline bool IsPassengerSit = false;

    Sequence PassengerHandler();

    // Game seconds between the car's arrival and the passenger's first step.
    static constexpr double kWalkDelaySeconds = 2;

protected:
    void Update() override;
};

}  // namespace kerbside
