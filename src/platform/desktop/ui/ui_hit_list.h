#pragma once

#include <vector>

#include "platform/desktop/ui/ui_layout.h"
#include "platform/engine/engine_object.h"
#include "platform/engine/ui_components.h"

namespace kerbside {

// A place on screen that a press can land on, as drawn last frame.
struct UiHit {
    UiRect rect;
    // The button a press here belongs to: its own rect, or an image drawn inside it.
    Ref<Button> button;
    // An ImGui control (slider, toggle, field...) that handles the press itself.
    bool widget = false;
};

// What the scene UI put on screen, in drawing order, so that a press finds what the player sees on
// top: an image drawn over a button shields it, as a panel shown over a menu does.
class UiHitList {
public:
    void Clear() { hits_.clear(); }
    void Add(UiHit hit) { hits_.push_back(std::move(hit)); }
    // The last drawn hit under the point, or null.
    const UiHit* Topmost(float x, float y) const;
    // Whether a press there belongs to the UI rather than the game: a button or a control.
    bool TakesPress(float x, float y) const;
    size_t Size() const { return hits_.size(); }
    const std::vector<UiHit>& Hits() const { return hits_; }
    // Whether something drawn after hit `index` covers all of its rect, as a panel over a control.
    bool CoveredAfter(size_t index) const;

private:
    std::vector<UiHit> hits_;
};

}  // namespace kerbside
