#include "mission/passenger_pick_up.h"

namespace kerbside {

KERBSIDE_REFLECT(passengerPickUp, Behaviour) {
    KERBSIDE_FIELDS(PlayerCar);
    KERBSIDE_STATICS(IsGateOpen, IsPassengerSit);
    KERBSIDE_ROUTINES(PassengerHandler);
}

void passengerPickUp::Update() {}
Sequence passengerPickUp::PassengerHandler() {
    co_return;
}

}  // namespace kerbside
