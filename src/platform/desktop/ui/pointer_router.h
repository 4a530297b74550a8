#pragma once

#include <cstdint>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/desktop/ui/pointer_tracker.h"
#include "platform/desktop/ui/ui_hit_list.h"

namespace kerbside {

class TouchControls;

// Gives each new finger to whoever is under it on the last drawn frame (what the player aimed at):
// an ImGui window or a scene button or control first, then the pedals, else the game. A button
// clicks when the finger that went down on it comes up on it again.
class PointerRouter {
public:
    // `imguiWindows`: the rects of last frame's ImGui windows (controls, the inspector, open lists).
    void Route(std::vector<Pointer>& pointers, const UiHitList& hits, const TouchControls& pedals,
               const std::vector<UiRect>& imguiWindows);
    // The buttons held down right now, to be drawn pressed.
    std::unordered_set<const Button*> Held() const;
    void Clear() { pressed_.clear(); }

private:
    std::unordered_map<int64_t, Ref<Button>> pressed_;
};

}  // namespace kerbside
