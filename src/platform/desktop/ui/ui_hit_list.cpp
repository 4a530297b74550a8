/*
 * Answers hit questions from the drawing order: backwards for the topmost rect under a point,
 * forwards from an index to see whether a later rect hides it.
 */
#include "platform/desktop/ui/ui_hit_list.h"

namespace kerbside {

const UiHit* UiHitList::Topmost(float x, float y) const {
    for (auto it = hits_.rbegin(); it != hits_.rend(); ++it)
        if (it->rect.Contains(x, y)) return &*it;
    return nullptr;
}

bool UiHitList::TakesPress(float x, float y) const {
    const UiHit* hit = Topmost(x, y);
    return hit && (hit->widget || hit->button);
}

bool UiHitList::CoveredAfter(size_t index) const {
    if (index >= hits_.size()) return false;
    const UiRect& r = hits_[index].rect;
    for (size_t i = index + 1; i < hits_.size(); ++i) {
        const UiRect& o = hits_[i].rect;
        // One later rect must cover it alone, shared edges included.
        if (o.x <= r.x && o.y <= r.y && o.Right() >= r.Right() && o.Bottom() >= r.Bottom()) return true;
    }
    return false;
}

}  // namespace kerbside
