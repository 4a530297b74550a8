#pragma once

#include "platform/engine/behaviour.h"

namespace kerbside {

// Passenger boarding. For now it carries its shared flags.
class passengerPickUp : public Behaviour {
    KERBSIDE_TYPE(passengerPickUp)
public:
    // The walking passenger has reached the car.
    static inline bool IsGateOpen = false;
    // The passenger has boarded.
    static inline bool IsPassengerSit = false;
};

}  // namespace kerbside
