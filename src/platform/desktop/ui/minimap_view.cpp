/*
 * Paints the minimap into an ImGui draw list from back to front: panel, roads, markers, the car's
 * arrow, then the border. One projection, built from the content's view and the panel's rectangle,
 * places every layer, so they line up. Roads are cut off at the panel's edge, while markers and
 * the car are clamped inside it with an inset.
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
}  // namespace

void MinimapView::Draw(ImDrawList& list, const UiLayout& layout, const MinimapContent& content) {
    const float s = layout.Scale();
    const UiRect panel = layout.Pin(1, 1, kMinimapSize, kMinimapSize, kMinimapMarginX, kMinimapMarginY);
    const ImVec2 topLeft(panel.x, panel.y), bottomRight(panel.Right(), panel.Bottom());
    list.AddRectFilled(topLeft, bottomRight, kPanel, kMinimapRounding * s);

    const MapProjection map(content.View(), panel.x, panel.y, panel.width, panel.height);
    list.PushClipRect(topLeft, bottomRight, true);
    // Roads widen with the map's scale but keep a smallest width, so a view of a large area does
    // not thin them away.
    const float roadPixels = std::max(kSmallestRoadPixels * s, content.roadWidth * map.PixelsPerMetre());
    for (const auto& road : content.roads)
        list.AddLine(V(map.ToMap(road.from)), V(map.ToMap(road.to)), kRoad, roadPixels);
    list.PopClipRect();

    const float radius = kMarkerRadius * s;
    for (const auto& marker : content.markers) {
        const MapPoint at = map.ClampToPanel(map.ToMap(marker.position), kMarkerEdgeInset * s);
        // A slightly larger dark disc goes down first and shows as a rim around the marker.
        list.AddCircleFilled(V(at), radius + s, kMarkerEdge);
        list.AddCircleFilled(V(at), radius,
                             ImGui::ColorConvertFloat4ToU32(
                                 ImVec4(marker.color.r, marker.color.g, marker.color.b, marker.color.a)));
    }

    if (content.carPosition) {
        const MapPoint at = map.ClampToPanel(map.ToMap(*content.carPosition), kMarkerEdgeInset * s);
        const MapPoint d = map.Direction(content.carForward);
        // The heading turned by a quarter: (0, -1) gives (1, 0). The arrow has its set length and
        // width only when d has length 1.
        const MapPoint side{-d.y, d.x};
        const float length = kCarArrowLength * s, half = kCarArrowWidth * s / 2;
        // Centred on the car: the tip ahead, the tail split behind it.
        const ImVec2 tip(at.x + d.x * length * 0.6f, at.y + d.y * length * 0.6f);
        // The tip is 0.6 of the length ahead and the tail 0.4 behind. With the car at (50, 50), d
        // (0, -1) and length 10, the tip is at y 44 and both tail corners at y 54.
        const ImVec2 tailLeft(at.x - d.x * length * 0.4f + side.x * half,
                              at.y - d.y * length * 0.4f + side.y * half);
        const ImVec2 tailRight(at.x - d.x * length * 0.4f - side.x * half,
                               at.y - d.y * length * 0.4f - side.y * half);
        list.AddTriangleFilled(tip, tailLeft, tailRight, kCar);
        list.AddTriangle(tip, tailLeft, tailRight, kCarEdge, 1.5f * s);
    }
    // Drawn last so that the border stays whole over road ends.
    list.AddRect(topLeft, bottomRight, kEdge, kMinimapRounding * s, 0, 1.5f * s);
}

}  // namespace kerbside
