/*
 * Paints the corner map into an ImGui draw list, keeping no state between calls. UiLayout pins the
 * panel and gives the scale, and MapProjection turns the content's positions into points within
 * that rect. Call order is the layering: panel, roads, ordinary markers, goals, car, then the
 * border on top.
 */
#include "platform/desktop/ui/minimap_view.h"

#include <imgui.h>

#include <algorithm>

#include "platform/desktop/ui/ui_layout.h"
#include "platform/desktop/ui/ui_metrics.h"
#include "platform/minimap/map_projection.h"
#include "platform/minimap/minimap_content.h"

namespace kerbside {

namespace {
using namespace ui_metrics;

const ImU32 kPanel = IM_COL32(14, 20, 26, 190);
const ImU32 kEdge = IM_COL32(255, 255, 255, 90);
const ImU32 kRoad = IM_COL32(200, 205, 215, 70);
const ImU32 kCar = IM_COL32(255, 255, 255, 255);
const ImU32 kCarEdge = IM_COL32(20, 30, 40, 255);
const ImU32 kMarkerEdge = IM_COL32(0, 0, 0, 170);

ImVec2 V(MapPoint p) {
    return ImVec2(p.x, p.y);
}

ImU32 U32(Color c) {
    return ImGui::ColorConvertFloat4ToU32(ImVec4(c.r, c.g, c.b, c.a));
}

// A ring in the goal's colour with a light core, and a pennant on a pole rising from its top, so it
// reads as the destination whatever colours the other markers have.
void DrawGoal(ImDrawList& list, ImVec2 at, Color color, float s) {
    const ImU32 fill = U32(color);
    const float ring = kGoalRingRadius * s, width = kGoalRingWidth * s;
    // y grows downwards, so the pole rises by subtraction: at scale 1 with at.y 100, the foot is
    // at 90 and the top at 75.
    const ImVec2 foot(at.x, at.y - ring), top(at.x, at.y - ring - kGoalPoleHeight * s);
    list.AddLine(foot, top, kMarkerEdge, 3.5f * s);
    list.AddLine(foot, top, kCar, 1.5f * s);
    const ImVec2 tip(top.x + kGoalFlagWidth * s, top.y + kGoalFlagHeight * s / 2),
        bottom(top.x, top.y + kGoalFlagHeight * s);
    list.AddTriangleFilled(top, tip, bottom, fill);
    list.AddTriangle(top, tip, bottom, kMarkerEdge, 1.0f * s);
    list.AddCircleFilled(at, ring + s, kMarkerEdge);
    // ImGui centres a stroke on its radius, so half the width is taken off to keep the band within
    // the ring: radius 8 and width 4 cover 6 to 10.
    list.AddCircle(at, ring - width / 2, fill, 0, width);
    list.AddCircleFilled(at, kGoalCoreRadius * s, kCar);
}
}  // namespace

void MinimapView::Draw(ImDrawList& list, const UiLayout& layout, const MinimapContent& content) {
    const float s = layout.Scale();
    // Anchors are y-up, so 1, 1 is the top right. Size and margins go in unscaled because Pin
    // applies the scale itself.
    const UiRect panel = layout.Pin(1, 1, kMinimapSize, kMinimapSize, kMinimapMarginX, kMinimapMarginY);
    const ImVec2 topLeft(panel.x, panel.y), bottomRight(panel.Right(), panel.Bottom());
    list.AddRectFilled(topLeft, bottomRight, kPanel, kMinimapRounding * s);

    const MapProjection map(content.View(), panel.x, panel.y, panel.width, panel.height, content.Up());
    // Road ends are not clamped as markers are, so the clip cuts them at the panel. Without the
    // matching pop, later drawing would stay clipped.
    list.PushClipRect(topLeft, bottomRight, true);
    const float roadPixels = std::max(kSmallestRoadPixels * s, content.roadWidth * map.PixelsPerMetre());
    for (const auto& road : content.roads)
        list.AddLine(V(map.ToMap(road.from)), V(map.ToMap(road.to)), kRoad, roadPixels);
    list.PopClipRect();

    const float radius = kMarkerRadius * s;
    for (const auto& marker : content.markers) {
        if (marker.goal) continue;
        // The inset of 7 exceeds the dot's outer radius of 5 + 1, so a pinned dot stays whole
        // without a clip.
        const MapPoint at = map.ClampToPanel(map.ToMap(marker.position), kMarkerEdgeInset * s);
        list.AddCircleFilled(V(at), radius + s, kMarkerEdge);
        list.AddCircleFilled(V(at), radius, U32(marker.color));
    }
    // Over the dots, and kept inside the panel with its flag.
    list.PushClipRect(topLeft, bottomRight, true);
    // A second pass puts goals above the dots whatever their order in the list.
    for (const auto& marker : content.markers)
        if (marker.goal)
            DrawGoal(list, V(map.ClampToPanel(map.ToMap(marker.position), kGoalEdgeInset * s)), marker.color,
                     s);
    list.PopClipRect();

    if (content.carPosition) {
        const MapPoint at = map.ClampToPanel(map.ToMap(*content.carPosition), kMarkerEdgeInset * s);
        const MapPoint d = map.Direction(content.carForward);
        // A quarter turn of d: facing up the screen, (0, -1), gives (1, 0), so a positive aside
        // lies to the right.
        const MapPoint side{-d.y, d.x};
        const float length = kCarArrowLength * s, half = kCarArrowWidth * s / 2;
        // Centred on the car: the tip ahead, the tail split behind it with a notch, as a
        // navigator's arrow, so which way it points reads at a glance.
        auto point = [&](float ahead, float aside) {
            return ImVec2(at.x + d.x * ahead + side.x * aside, at.y + d.y * ahead + side.y * aside);
        };
        const ImVec2 tip = point(length * 0.6f, 0), tailLeft = point(-length * 0.4f, half),
                     notch = point(-length * 0.15f, 0), tailRight = point(-length * 0.4f, -half);
        // The notch makes the shape concave, so it is filled as two triangles sharing the edge
        // from tip to notch.
        list.AddTriangleFilled(tip, tailLeft, notch, kCar);
        list.AddTriangleFilled(tip, notch, tailRight, kCar);
        const ImVec2 outline[] = {tip, tailLeft, notch, tailRight};
        list.AddPolyline(outline, 4, kCarEdge, ImDrawFlags_Closed, 1.5f * s);
    }
    list.AddRect(topLeft, bottomRight, kEdge, kMinimapRounding * s, 0, 1.5f * s);
}

}  // namespace kerbside
