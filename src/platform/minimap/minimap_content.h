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
    MapBounds View() const;

    MapBounds area;
    // False when the scene gave neither a MapArea nor a terrain and the area was guessed.
    bool areaFromScene = false;
    float viewRadius = 0;
    float roadWidth = 0;
    std::vector<MinimapRoad> roads;
    std::vector<MinimapMarker> markers;
    std::optional<Vec3> carPosition;
    Vec3 carForward = Vec3::Forward();
};

}  // namespace kerbside
