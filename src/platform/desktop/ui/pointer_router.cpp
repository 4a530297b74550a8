/*
 * Settles who owns each finger when it lands and turns a matched press and release into a click. A
 * finger that lands on neither UI nor pedals keeps its default owner, the game. The pressed_ map
 * carries a button from landing to release, across frames, and is what Held reports.
 */
#include "platform/desktop/ui/pointer_router.h"

#include <algorithm>

#include "platform/desktop/ui/touch_controls.h"

namespace kerbside {

void PointerRouter::Route(std::vector<Pointer>& pointers, const UiHitList& hits, const TouchControls& pedals,
                          const std::vector<UiRect>& imguiWindows) {
    for (Pointer& p : pointers) {
        if (p.began) {
            const float x = p.reportedX, y = p.reportedY;
            const bool overImGui = std::any_of(imguiWindows.begin(), imguiWindows.end(),
                                               [&](const UiRect& r) { return r.Contains(x, y); });
            if (overImGui || hits.TakesPress(x, y)) {
                p.owner = PointerOwner::SceneUi;
                const UiHit* hit = overImGui ? nullptr : hits.Topmost(x, y);
                if (hit && hit->button) pressed_[p.key] = hit->button;
            } else if (pedals.Contains(x, y)) {
                p.owner = PointerOwner::Pedals;
            }
        }
        // A quick tap has both flags set and clicks in this same pass. Its pointer comes back
        // ended next frame, when the erased entry keeps it from clicking twice.
        if (p.ended) {
            auto it = pressed_.find(p.key);
            if (it == pressed_.end()) continue;
            Ref<Button> button = it->second;
            pressed_.erase(it);
            const UiHit* hit = hits.Topmost(p.x, p.y);
            if (button && hit && hit->button == button) button->Click();
        }
    }
}

std::unordered_set<const Button*> PointerRouter::Held() const {
    std::unordered_set<const Button*> held;
    for (const auto& [key, button] : pressed_)
        if (button) held.insert(button.Get());
    return held;
}

}  // namespace kerbside
