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

}  // namespace kerbside
