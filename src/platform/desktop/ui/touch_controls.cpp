/*
 * Places, reads and draws the four driving buttons. Layout sets the rects and the scale, so it has
 * to run before the other methods, which do nothing or report nothing while visible is false. Read
 * turns the fingers' current positions into held flags, which Draw takes for the pressed look.
 */
#include "platform/desktop/ui/touch_controls.h"

#include <imgui.h>

#include "platform/desktop/ui/font_set.h"
#include "platform/desktop/ui/text_painter.h"
#include "platform/desktop/ui/ui_metrics.h"

namespace kerbside {

namespace {
using namespace ui_metrics;

const ImU32 kFace = IM_COL32(20, 24, 32, 110);
const ImU32 kHeldFace = IM_COL32(255, 255, 255, 150);
const ImU32 kEdge = IM_COL32(255, 255, 255, 150);
const ImU32 kSymbol = IM_COL32(255, 255, 255, 220);
const ImU32 kHeldSymbol = IM_COL32(20, 24, 32, 240);

void Face(ImDrawList& list, const UiRect& r, bool held, float rounding, float scale) {
    list.AddRectFilled(ImVec2(r.x, r.y), ImVec2(r.Right(), r.Bottom()), held ? kHeldFace : kFace, rounding);
    list.AddRect(ImVec2(r.x, r.y), ImVec2(r.Right(), r.Bottom()), kEdge, rounding, 0, 2 * scale);
}

void Arrow(ImDrawList& list, const UiRect& r, bool pointsLeft, ImU32 color) {
    const float cx = r.x + r.width / 2, cy = r.y + r.height / 2;
    // A button 100 wide gets its tip and its base each 22 from the centre, and a base 44 high.
    const float half = r.width * 0.22f;
    const float tip = pointsLeft ? -half : half;
    list.AddTriangleFilled(ImVec2(cx + tip, cy), ImVec2(cx - tip, cy - half), ImVec2(cx - tip, cy + half),
                           color);
}
}  // namespace

void TouchControls::Layout(const UiLayout& layout, float size, bool pedalsOnLeft) {
    // Draw is given no layout, so the scale is kept here with the player's size in it: 2 times 1.5
    // gives 3.
    scale_ = layout.Scale() * size;
    const float steer = kSteerButtonSize * size, gap = kPedalGap * size;
    const float throttleWidth = kThrottleWidth * size, throttleHeight = kThrottleHeight * size;
    const float brakeWidth = kBrakeWidth * size, brakeHeight = kBrakeHeight * size;
    // Side 0 is the left edge and 1 the right; the pedals take the one the steering does not.
    const float steerSide = pedalsOnLeft ? 1.0f : 0.0f, pedalSide = 1 - steerSide;
    // Mirrored, the left arrow stays the left one of the pair and the throttle the outer pedal.
    left =
        layout.Pin(steerSide, 0, steer, steer, kPedalMargin + (pedalsOnLeft ? steer + gap : 0), kPedalMargin);
    right =
        layout.Pin(steerSide, 0, steer, steer, kPedalMargin + (pedalsOnLeft ? 0 : steer + gap), kPedalMargin);
    throttle = layout.Pin(pedalSide, 0, throttleWidth, throttleHeight, kPedalMargin, kPedalMargin);
    brake =
        layout.Pin(pedalSide, 0, brakeWidth, brakeHeight, kPedalMargin + throttleWidth + gap, kPedalMargin);
}

TouchPedals TouchControls::Read(const std::vector<Pointer>& pointers) const {
    TouchPedals held;
    if (!visible) return held;
    for (const auto& p : pointers) {
        // A finger owned by the game counts too once it slides over a control, and its touch still
        // goes to the game as well.
        if (!p.down || p.owner == PointerOwner::SceneUi) continue;
        // The flags add up over all fingers, so two thumbs can hold the throttle and an arrow
        // together.
        held.left |= left.Contains(p.x, p.y);
        held.right |= right.Contains(p.x, p.y);
        held.brake |= brake.Contains(p.x, p.y);
        held.throttle |= throttle.Contains(p.x, p.y);
    }
    return held;
}

// PointerRouter asks this when a finger lands; hidden controls claim nothing and leave the finger
// to the game.
bool TouchControls::Contains(float x, float y) const {
    return visible &&
           (left.Contains(x, y) || right.Contains(x, y) || brake.Contains(x, y) || throttle.Contains(x, y));
}

void TouchControls::Draw(ImDrawList& list, const FontSet& fonts, const TouchPedals& held) const {
    if (!visible) return;
    const float rounding = kPedalRounding * scale_;
    Face(list, left, held.left, rounding, scale_);
    Arrow(list, left, true, held.left ? kHeldSymbol : kSymbol);
    Face(list, right, held.right, rounding, scale_);
    Arrow(list, right, false, held.right ? kHeldSymbol : kSymbol);
    const float labelSize = kPedalLabelSize * scale_;
    Face(list, brake, held.brake, rounding, scale_);
    TextPainter::Centred(list, fonts.ForSize(labelSize), labelSize, brake, held.brake ? kHeldSymbol : kSymbol,
                         "BRAKE");
    Face(list, throttle, held.throttle, rounding, scale_);
    TextPainter::Centred(list, fonts.ForSize(labelSize), labelSize, throttle,
                         held.throttle ? kHeldSymbol : kSymbol, "GAS");
}

}  // namespace kerbside
