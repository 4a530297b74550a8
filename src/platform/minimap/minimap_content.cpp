/*
 * Takes a snapshot of what the map draws, then answers from it which rectangle to show and which
 * way is up. Collect looks for the player car first, because the scan of the scene must leave it
 * out of the markers, and settles the area last, since a guess needs both markers and car. View
 * and Up read only the gathered fields, so they hold for the moment of that Collect.
 */
#include "platform/minimap/minimap_content.h"

#include <algorithm>

#include "platform/engine/engine.h"
#include "platform/engine/map_marker.h"
#include "platform/engine/terrain.h"
#include "platform/minimap/map_area.h"
#include "platform/vehicle/vehicle_registry.h"

namespace kerbside {

namespace {
// Without a MapArea or a terrain: the markers and the car with this much room around them.
constexpr float kGuessedAreaMargin = 50;
constexpr float kGuessedAreaSmallest = 200;

// Bounds of the points, widened by the margin on each side or by as much as reaches the smallest
// size. A single point at x = 30 grows by 100 each way to -70..130; points 180 apart grow by 50,
// to 280.
MapBounds Around(const std::vector<Vec3>& points) {
    MapBounds b{-kGuessedAreaSmallest / 2, -kGuessedAreaSmallest / 2, kGuessedAreaSmallest / 2,
                kGuessedAreaSmallest / 2};
    if (points.empty()) return b;
    // Starts from the first point, not the default square, which would always draw the origin into
    // the bounds.
    b = {points[0].x, points[0].z, points[0].x, points[0].z};
    for (Vec3 p : points) {
        b.minX = std::min(b.minX, p.x);
        b.maxX = std::max(b.maxX, p.x);
        b.minZ = std::min(b.minZ, p.z);
        b.maxZ = std::max(b.maxZ, p.z);
    }
    float growX = std::max(kGuessedAreaMargin, (kGuessedAreaSmallest - b.Width()) / 2);
    float growZ = std::max(kGuessedAreaMargin, (kGuessedAreaSmallest - b.Depth()) / 2);
    return {b.minX - growX, b.minZ - growZ, b.maxX + growX, b.maxZ + growZ};
}
}  // namespace

MinimapContent MinimapContent::Collect(Engine& engine) {
    MinimapContent content;
    content.northUp = engine.App().minimapNorthUp;
    SceneObject* carObject = nullptr;
    if (auto* registry = engine.Services().Get<VehicleRegistry>()) {
        // An inactive car counts as none: carPosition stays empty and the map does not follow it.
        if (CarController* car = registry->PlayerCar(); car && car->Owner().ActiveInHierarchy()) {
            carObject = &car->Owner();
            content.carPosition = carObject->Position();
            content.carForward = carObject->Forward();
        }
    }

    const MapArea* mapArea = nullptr;
    const Terrain* terrain = nullptr;
    engine.ForEachObject([&](SceneObject& object) {
        if (!object.ActiveInHierarchy()) return;
        // The first active object with the component wins. This stands before the car is skipped,
        // so an area or terrain on the car's object would still be found.
        if (!mapArea) mapArea = object.GetComponent<MapArea>();
        if (!terrain) terrain = object.GetComponent<Terrain>();
        // The car is drawn as its own arrow, not as a dot under it.
        if (&object == carObject) return;
        if (auto* marker = object.GetComponent<MapMarker>(); marker && marker->enabled)
            content.markers.push_back({object.Position(), marker->color, marker->icon, marker->goal});
    });

    if (mapArea) {
        content.area = {mapArea->minX, mapArea->minZ, mapArea->maxX, mapArea->maxZ};
        content.areaFromScene = true;
        content.viewRadius = mapArea->viewRadius;
        content.roadWidth = mapArea->roadWidth;
        // An odd entry at the end has no partner and is dropped: five entries make two roads.
        for (size_t i = 0; i + 1 < mapArea->roads.size(); i += 2)
            content.roads.push_back({mapArea->roads[i], mapArea->roads[i + 1]});
    } else if (terrain) {
        // The terrain's position is taken as its middle. viewRadius and roadWidth stay 0 here and
        // in the guess below, which View reads as showing the whole area.
        Vec3 centre = terrain->Owner().Position();
        float halfWidth = terrain->Width() / 2, halfDepth = terrain->Depth() / 2;
        content.area = {centre.x - halfWidth, centre.z - halfDepth, centre.x + halfWidth,
                        centre.z + halfDepth};
        content.areaFromScene = true;
    } else {
        std::vector<Vec3> points;
        for (const auto& m : content.markers) points.push_back(m.position);
        if (content.carPosition) points.push_back(*content.carPosition);
        content.area = Around(points);
    }
    return content;
}

// The heading may tilt with the car; MapProjection uses only its part on the ground.
Vec3 MinimapContent::Up() const {
    return carPosition && !northUp ? carForward : Vec3::Forward();
}

MapBounds MinimapContent::View() const {
    if (!carPosition) return area;
    // Turning with the car, the map keeps the car at its centre: one that shows the whole area
    // follows it at the area's scale instead.
    const float radius = viewRadius > 0 || northUp ? viewRadius : std::max(area.Width(), area.Depth()) / 2;
    // Reached with north up and a radius of 0, or when the area itself has no size. For a turning
    // map over an area of 1000 by 600, the radius is 500 instead.
    if (radius <= 0) return area;
    // The square is not cut to the area, so near an edge it reaches past it and the car stays
    // centred.
    return {carPosition->x - radius, carPosition->z - radius, carPosition->x + radius,
            carPosition->z + radius};
}

}  // namespace kerbside
