/*
 * Gives each mission start point with a known tag a coloured box on one canvas. The box lives on
 * the canvas while its anchor hangs from the point, and UIWorldSpace on the anchor links the two.
 * MarkerSight receives both in parallel lists.
 */
#include "scenes/mission_markers_builder.h"

#include "scenes/marker_sight.h"
#include "scenes/scene_pieces.h"
#include "scenes/ui_factory.h"
#include "world/ui_world_space.h"

namespace kerbside {

SceneObject& BuildMissionMarkers(Engine& engine, const CityContent& city, const WorldMaterials& m) {
    SceneObject& canvas = engine.CreateObject("MissionMarkers");
    auto& sight = canvas.AddComponent<MarkerSight>();
    const struct {
        const char* tag;
        const Material* look;
    } kinds[] = {{"GiftPack", m.giftPackGlow.get()},
                 {"Diamond", m.diamondGlow.get()},
                 {"Passenger", m.passengerGlow.get()}};
    for (SceneObject* point : city.missionPoints) {
        if (!point) continue;
        const Material* look = nullptr;
        for (const auto& kind : kinds)
            if (point->CompareTag(kind.tag)) look = kind.look;
        // A point whose tag is not in the table gets neither box nor anchor.
        if (!look) continue;
        SceneObject& marker = MakeBox(engine, &canvas, point->Name() + "Marker",
                                      {0, 0, 0, 0, kMarkerSize, kMarkerSize}, look->mainColor);
        auto& layout = *marker.GetComponent<RectLayout>();
        // Centres the box on its position instead of hanging it from a corner.
        layout.pivotX = layout.pivotY = 0.5f;
        // A light core, so the marker reads against a sky of its own colour.
        MakeBox(engine, &marker, "Core", {0.5f, 0.5f, 0, 0, kMarkerSize / 3, kMarkerSize / 3},
                {1, 1, 1, 0.9f});
        SceneObject& anchor = MakeGroup(engine, point, "MarkerAnchor", {0, kMarkerAnchorHeight, 0});
        anchor.AddComponent<UIWorldSpace>().bar = &marker;
        // Both lists grow together, so index i must name the same point in each.
        sight.anchors.emplace_back(&anchor);
        sight.markers.emplace_back(&marker);
    }
    return canvas;
}

}  // namespace kerbside
