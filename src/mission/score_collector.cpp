#include "mission/score_collector.h"

namespace kerbside {

KERBSIDE_REFLECT(ScoreCollector, Behaviour) {
    KERBSIDE_STATICS(IsDestination, IsPassengerPick, IsFirstLevel);
}

}  // namespace kerbside
