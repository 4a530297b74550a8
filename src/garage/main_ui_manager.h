#pragma once

#include "platform/engine/behaviour.h"

namespace kerbside {

// The garage's shop and camera. For now it carries its shared flags.
class MainUIManager : public Behaviour {
    KERBSIDE_TYPE(MainUIManager)
public:
    // The menu has finished loading; the garage camera sequence starts.
    static inline bool IsCamOn = false;
    // The garage camera was sent back from a part close-up.
    static inline bool IsBackFromGarage = false;
};

}  // namespace kerbside
