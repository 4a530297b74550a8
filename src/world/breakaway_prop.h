#pragma once

#include <vector>

#include "platform/engine/behaviour.h"
#include "platform/engine/scene_object.h"

namespace kerbside {

// A light street prop that a car knocks over instead of stopping against: its body rests asleep
// until something touches it. The impact that costs the player coins is taken once, so a prop
// lying in the road is only a bump afterwards. Tipped over, it puts out what it lists (its blob
// shadow, a barrel's fire). A scene load builds it standing again.
class BreakawayProp : public Behaviour {
    KERBSIDE_TYPE(BreakawayProp)
public:
    // Its up leans more than about 45 degrees from the world's: it is down.
    static constexpr float kStandingCos = 0.7f;

    std::vector<Ref<SceneObject>> hideWhenDown;
    bool down = false;
    bool penaltyTaken = false;

    // True the first time only: whoever charges for the impact asks before charging.
    bool TakePenalty();

protected:
    void LateUpdate() override;
};

}  // namespace kerbside
