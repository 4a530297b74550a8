#include "mission/passenger_pick_up.h"

namespace kerbside {

KERBSIDE_REFLECT(passengerPickUp, Behaviour) {
    KERBSIDE_STATICS(IsGateOpen, IsPassengerSit);
}

}  // namespace kerbside
