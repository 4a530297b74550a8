#pragma once

#include "platform/engine/behaviour.h"

namespace kerbside {

// The menu controller. For now it carries the shared flags that pass the menu's choices on.
class MainSceneHandler : public Behaviour {
    KERBSIDE_TYPE(MainSceneHandler)
public:
    // The play mode chosen in the menu: true for the city, false for offroad.
    static inline bool WhichLevel = false;
    // The driving scene is being entered from the menu (offer the weather choice once).
    static inline bool ISWeatherr = false;
    // The menu shows the tuning screen.
    static inline bool IsTuning = false;
    // The upgrades panel has just been opened.
    static inline bool IsRaceAnim = false;
};

}  // namespace kerbside
