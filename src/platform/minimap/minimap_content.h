#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/engine/math.h"
#include "platform/minimap/map_projection.h"

namespace kerbside {

class Engine;

struct MinimapMarker {
    Vec3 position;
    Color color;
    std::string icon;
    bool goal = false;
};

struct MinimapRoad {
    Vec3 from, to;
};

// What the minimap shows this frame, gathered from the loaded scene: the area, the roads, the
// markers of active objects whose MapMarker is enabled, and the player car.
class MinimapContent {
public:
    static MinimapContent Collect(Engine& engine);

    // The part of the area on the panel: a square around the car when following it, else all.
    // Unless north is kept up, a car is always followed: by the view radius, or where that is 0
    // by a square the size of the whole area.
    MapBounds View() const;
    // The world direction at the top of the panel: the car's heading, unless the player keeps
    // north up or there is no car.
    Vec3 Up() const;

    MapBounds area;
    // False when the scene gave neither a MapArea nor a terrain and the area was guessed.
    bool areaFromScene = false;
    float viewRadius = 0;
    float roadWidth = 0;
    std::vector<MinimapRoad> roads;
    std::vector<MinimapMarker> markers;
    std::optional<Vec3> carPosition;
    Vec3 carForward = Vec3::Forward();
    bool northUp = false;
};

}  // namespace kerbside
