#include "scenes/goal_guide_builder.h"

#include <memory>

#include "platform/engine/map_marker.h"
#include "platform/engine/render_components.h"
#include "platform/engine/ui_components.h"
#include "scenes/scene_pieces.h"
#include "scenes/ui_factory.h"

namespace kerbside {

namespace {

// Violet: of a hue no other marker of the map has (petrol orange, the missions' pink, cyan, yellow
// and green, the checkpoints' blue), so the way reads at once on the map and over the street.
constexpr Color kGoalColor{0.68f, 0.36f, 1.0f, 1};
constexpr float kEdgeMarkerSize = 34;
constexpr float kDistanceWidth = 84, kDistanceHeight = 26, kDistanceFont = 18;

// A chevron on a shaft, pointing along +z, lit so it reads at night.
SceneObject& BuildArrow(Engine& engine) {
    auto look = std::make_shared<Material>("GoalArrow", kGoalColor);
    look->emission = {0.4f, 0.2f, 0.6f, 1};
    SceneObject& arrow = MakeGroup(engine, nullptr, "GoalArrow");
    MakePiece(engine, &arrow, "Shaft", MeshShape::Box, {0, 0, -0.3f}, {0.35f, 0.25f, 1.4f}, look);
    MakePiece(engine, &arrow, "HeadLeft", MeshShape::Box, {-0.3f, 0, 0.55f}, {0.3f, 0.25f, 1.0f}, look,
              Yaw(45));
    MakePiece(engine, &arrow, "HeadRight", MeshShape::Box, {0.3f, 0, 0.55f}, {0.3f, 0.25f, 1.0f}, look,
              Yaw(-45));
    return arrow;
}

}  // namespace

GoalGuide& BuildGoalGuide(Engine& engine, ScoreCollector& missions, PlayHandler& level, SceneObject& car) {
    SceneObject& arrow = BuildArrow(engine);

    SceneObject& canvas = engine.CreateObject("GoalGuideCanvas");
    SceneObject& edge = MakeBox(engine, &canvas, "GoalEdgeMarker",
                                {0, 0, 0, 0, kEdgeMarkerSize, kEdgeMarkerSize}, kGoalColor);
    auto& layout = *edge.GetComponent<RectLayout>();
    layout.pivotX = layout.pivotY = 0.5f;
    // A light core, as on the mission markers, so it reads against a sky of its own colour.
    MakeBox(engine, &edge, "Core", {0.5f, 0.5f, 0, 0, kEdgeMarkerSize / 3, kEdgeMarkerSize / 3},
            {1, 1, 1, 0.9f});
    // The guide moves it above or below the marker and writes the distance.
    SceneObject& plate =
        MakeBox(engine, &edge, "Distance", {0.5f, 0.5f, 0, 0, kDistanceWidth, kDistanceHeight}, theme::kHud);
    Text& distance = MakeLabel(engine, &plate, "DistanceText", "",
                               {0.5f, 0.5f, 0, 0, kDistanceWidth, kDistanceHeight}, kDistanceFont);

    SceneObject& point = engine.CreateObject("GoalMapMarker");
    auto& marker = point.AddComponent<MapMarker>();
    marker.color = kGoalColor;
    marker.icon = "Goal";
    marker.goal = true;

    auto& guide = engine.CreateObject("GoalGuide").AddComponent<GoalGuide>();
    guide.Missions = &missions;
    guide.Level = &level;
    guide.PlayerCar = &car;
    guide.Arrow = &arrow;
    guide.EdgeMarker = &edge;
    guide.MapPoint = &point;
    guide.DistancePlate = &plate;
    guide.DistanceText = &distance;
    for (SceneObject* shown : {&arrow, &edge, &point}) shown->SetActive(false);
    return guide;
}

}  // namespace kerbside
