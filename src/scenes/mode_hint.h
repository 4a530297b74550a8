#pragma once

#include <string>

#include "platform/engine/behaviour.h"

namespace kerbside {

// The free-roam hint on the same object reads for the play mode chosen in the menu.
class ModeHint : public Behaviour {
    KERBSIDE_TYPE(ModeHint)
public:
    std::string cityText = "FREE ROAM: DRIVE INTO A GLOWING MARKER";
    std::string offroadText = "DRIVE THROUGH THE GATES TO THE FLAG";

protected:
    void Awake() override;
};

}  // namespace kerbside
