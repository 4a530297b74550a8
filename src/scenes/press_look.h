#pragma once

#include <string>

#include "platform/engine/behaviour.h"

namespace kerbside {

// Shows a button pressed while a bool of the animator on its object is set: its face takes the
// pressed tint, and its own tint again when the bool clears.
class PressLook : public Behaviour {
    KERBSIDE_TYPE(PressLook)
public:
    std::string flag;
    Color pressed{1, 0.8f, 0.2f, 1};

protected:
    void Awake() override;
    void LateUpdate() override;

private:
    Color released_;
    bool shown_ = false;
};

}  // namespace kerbside
