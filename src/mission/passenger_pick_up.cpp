#include "mission/passenger_pick_up.h"

namespace kerbside {

KERBSIDE_REFLECT(passengerPickUp, Behaviour) {
    t.Static("IsGateOpen", &IsGateOpen);
    t.Static("IsPassengerSit", &IsPassengerSit);
}

}  // namespace kerbside
