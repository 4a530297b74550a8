/*
 * Turns reference-pixel layouts into window rects with one uniform scale. The constructor fixes
 * the root area and scale; Pin builds a temporary RectLayout and resolves it through Place against
 * the root. The methods change nothing, so a resized window needs a new UiLayout.
 */
#include "platform/desktop/ui/ui_layout.h"

#include <algorithm>

#include "platform/engine/ui_components.h"

namespace kerbside {

// Each strip is capped at half the window, so the height cannot go negative. scale_ reads width_
// and height_ and must stay declared after them.
UiLayout::UiLayout(float windowWidth, float windowHeight, float topStrip, float bottomStrip)
    : width_(std::max(windowWidth, 0.0f)),
      top_(std::max(windowHeight, 0.0f) * std::clamp(topStrip, 0.0f, 0.5f)),
      height_(std::max(windowHeight, 0.0f) * (1 - std::clamp(topStrip, 0.0f, 0.5f) - std::clamp(bottomStrip, 0.0f, 0.5f))),
      scale_(std::min(width_ / kReferenceWidth, height_ / kReferenceHeight)) {}

UiRect UiLayout::Place(const RectLayout& layout, const UiRect& parent) const {
    const float w = layout.width * scale_, h = layout.height * scale_;
    // Work y-up from the parent's bottom edge, then turn the result into y-down.
    const float anchorX = parent.x + layout.anchorX * parent.width;
    const float anchorUp = layout.anchorY * parent.height;
    const float pivotX = anchorX + layout.offsetX * scale_;
    const float pivotUp = anchorUp + layout.offsetY * scale_;
    const float left = pivotX - layout.pivotX * w;
    const float bottomUp = pivotUp - layout.pivotY * h;
    // The minimap at scale 1 in a 720-high root: pivotUp 636, bottomUp 416, so y is 720 - 416 -
    // 220 = 84, its top margin.
    return {left, parent.Bottom() - bottomUp - h, w, h};
}

UiRect UiLayout::Pin(float anchorX, float anchorY, float width, float height, float marginX,
                     float marginY) const {
    RectLayout layout;
    layout.anchorX = layout.pivotX = anchorX;
    layout.anchorY = layout.pivotY = anchorY;
    // The margin points inwards from whichever edge the anchor sits at.
    layout.offsetX = (anchorX < 0.5f ? marginX : anchorX > 0.5f ? -marginX : 0);
    // A centred anchor, exactly 0.5, ignores its margin.
    layout.offsetY = (anchorY < 0.5f ? marginY : anchorY > 0.5f ? -marginY : 0);
    layout.width = width;
    layout.height = height;
    return Place(layout, Root());
}

}  // namespace kerbside
