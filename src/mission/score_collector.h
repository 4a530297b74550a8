#pragma once

#include "platform/engine/behaviour.h"

namespace kerbside {

// The mission controller of the driving scene. It is one class with one reflection list, and its
// work is split by concern so that no file grows past what a reader can hold:
//   score_collector.cpp           fields and reflection, set-up, the per-frame order, the commands
//   score_collector_missions.cpp  the mission catalogue, offers, completion, rewards, their sequences
//   score_collector_triggers.cpp  what the car's trigger enters and contacts do
//   score_collector_fuel.cpp      fuel, the countdown, the weather cycle and the headlight
//   score_collector_boarding.cpp  passengers getting in and out
// For now it carries its shared flags.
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
