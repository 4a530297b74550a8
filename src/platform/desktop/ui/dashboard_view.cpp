/*
 * Draws the driving panel from a small readout of speed, gear and revs. The readout is taken
 * either from a scene dashboard or from the car itself, so the drawing code doesn't depend on
 * which one supplied it. Drawing works from the outside in: the panel is placed, the text boxes
 * are cut from it, and the revs bar is added last unless the display is minimal.
 */
#include "platform/desktop/ui/dashboard_view.h"

#include <imgui.h>

#include <cmath>

#include "platform/desktop/ui/font_set.h"
#include "platform/desktop/ui/text_painter.h"
#include "platform/desktop/ui/ui_layout.h"
#include "platform/desktop/ui/ui_metrics.h"
#include "platform/vehicle/car_controller.h"
#include "platform/vehicle/vehicle_dashboard.h"

namespace kerbside {

namespace {
using namespace ui_metrics;

const ImU32 kPanel = IM_COL32(10, 12, 18, 170);
const ImU32 kLabel = IM_COL32(255, 255, 255, 235);
const ImU32 kDim = IM_COL32(255, 255, 255, 150);
const ImU32 kRevTrack = IM_COL32(255, 255, 255, 40);
const ImU32 kRevs = IM_COL32(90, 210, 255, 235);
const ImU32 kRedline = IM_COL32(255, 70, 60, 245);
}  // namespace

DashboardReadout DashboardReadout::Of(const VehicleDashboard& dashboard) {
    // Filled by position, so the order must match the fields of DashboardReadout.
    return {dashboard.SpeedKmh(), dashboard.GearText(), dashboard.Revs(),
            dashboard.displayMode == VehicleDashboard::DisplayMode::Minimal};
}

DashboardReadout DashboardReadout::Of(const CarController& car) {
    DashboardReadout readout;
    // Reversing shows a positive speed; the gear text tells the direction. Gear -1 reads "R", 0
    // reads "N" and 3 reads "3".
    readout.speedKmh = std::abs(car.speed);
    readout.gear = car.currentGear < 0 ? "R" : car.currentGear == 0 ? "N" : std::to_string(car.currentGear);
    readout.revs = Clamp01(car.engineRPM / CarController::kMaxEngineRPM);
    return readout;
}

void DashboardView::Draw(ImDrawList& list, const UiLayout& layout, const FontSet& fonts,
                         const DashboardReadout& readout) {
    const float s = layout.Scale();
    // Without the bar, the panel loses the bar's height and the one padding that went with it.
    const float height =
        readout.minimal ? kDashboardHeight - kRevBarHeight - kDashboardPadding : kDashboardHeight;
    // Sizes go in unscaled and the rectangle comes back in drawing coordinates, so the paddings
    // and font sizes below are multiplied by s while the panel's own measures are not.
    const UiRect panel = layout.Pin(0.5f, 0, kDashboardWidth, height, 0, kDashboardMargin);
    list.AddRectFilled(ImVec2(panel.x, panel.y), ImVec2(panel.Right(), panel.Bottom()), kPanel,
                       kDashboardRounding * s);

    const float pad = kDashboardPadding * s;
    const float revTop = readout.minimal ? panel.Bottom() : panel.Bottom() - pad - kRevBarHeight * s;
    const float readoutHeight = revTop - panel.y - pad;

    // Speed on the left two thirds, the gear on the right third.
    const UiRect speedBox{panel.x + pad, panel.y + pad * 0.5f, (panel.width - 2 * pad) * 2 / 3,
                          readoutHeight * 0.72f};
    // The speed takes 72% of the readout's height and the unit the remaining 28%, so the two
    // shares must add up to one.
    const UiRect unitBox{speedBox.x, speedBox.Bottom(), speedBox.width, readoutHeight * 0.28f};
    const UiRect gearBox{speedBox.Right(), panel.y + pad * 0.5f, (panel.width - 2 * pad) / 3, readoutHeight};
    // Rounded rather than cut off: 49.6 shows as 50.
    const std::string speed = std::to_string(int(std::lround(readout.speedKmh)));
    TextPainter::Centred(list, fonts.ForSize(kSpeedFontSize * s), kSpeedFontSize * s, speedBox, kLabel,
                         speed);
    TextPainter::Centred(list, fonts.ForSize(kUnitFontSize * s), kUnitFontSize * s, unitBox, kDim, "km/h");
    TextPainter::Centred(list, fonts.ForSize(kGearFontSize * s), kGearFontSize * s, gearBox, kLabel,
                         readout.gear);
    if (readout.minimal) return;

    const float revs = Clamp01(readout.revs);
    const float left = panel.x + pad, right = panel.Right() - pad, bottom = revTop + kRevBarHeight * s;
    list.AddRectFilled(ImVec2(left, revTop), ImVec2(right, bottom), kRevTrack, 3 * s);
    // The whole filled part changes colour once revs reach the red zone, not just the piece beyond
    // the mark.
    if (revs > 0)
        list.AddRectFilled(ImVec2(left, revTop), ImVec2(left + (right - left) * revs, bottom),
                           revs >= kRedlineShare ? kRedline : kRevs, 3 * s);
    // Where the red zone begins.
    const float redX = left + (right - left) * kRedlineShare;
    // Drawn after the fill so the mark stays visible when the bar passes it.
    list.AddLine(ImVec2(redX, revTop - 2 * s), ImVec2(redX, bottom + 2 * s), kRedline, 2 * s);
}

}  // namespace kerbside
