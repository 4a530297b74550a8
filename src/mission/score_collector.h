#pragma once

#include "platform/engine/behaviour.h"

namespace kerbside {

// The mission controller of the driving scene. For now it carries its shared flags.
class ScoreCollector : public Behaviour {
    KERBSIDE_TYPE(ScoreCollector)
public:
    // The car reached an offroad track's destination.
    static inline bool IsDestination = false;
    // The car stopped at a passenger pick-up position.
    static inline bool IsPassengerPick = false;
    // The first gift-pack or diamond mission is on offer or running.
    static inline bool IsFirstLevel = false;
};

}  // namespace kerbside
