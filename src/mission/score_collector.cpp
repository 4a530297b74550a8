#include "mission/score_collector.h"

namespace kerbside {

KERBSIDE_REFLECT(ScoreCollector, Behaviour) {
    t.Static("IsDestination", &IsDestination);
    t.Static("IsPassengerPick", &IsPassengerPick);
    t.Static("IsFirstLevel", &IsFirstLevel);
}

}  // namespace kerbside
