#pragma once

#include <vector>

#include "platform/engine/behaviour.h"
#include "platform/engine/scene_object.h"

namespace kerbside {

// Swings a figure's legs and arms while the bool "IsWalk" of the animator on the same object is
// set, and lets them hang still when it clears. Each limb is a hinge at the hip or shoulder.
class WalkCycle : public Behaviour {
    KERBSIDE_TYPE(WalkCycle)
public:
    std::vector<Ref<SceneObject>> legs, arms;  // left and right of each
    float swingDegrees = 28;
    float stridesPerSecond = 1.6f;

protected:
    void LateUpdate() override;

private:
    float phase_ = 0;
    bool rested_ = false;
};

}  // namespace kerbside
