#pragma once

#include <string>

#include "platform/engine/behaviour.h"

namespace kerbside {

// Lets a key press the button on its own object, once per press, as a tap would.
class RunButton : public Behaviour {
    KERBSIDE_TYPE(RunButton)
public:
    // An SDL key name ("Escape", "Return", "L").
    std::string keyPress;

protected:
    void Update() override;
};

}  // namespace kerbside
