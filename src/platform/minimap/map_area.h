#pragma once

#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/engine/reflect.h"

namespace kerbside {

// What the minimap shows of a scene: the ground's bounds on x/z and the roads, set by the world
// builder. Without one the minimap falls back to the terrain's extent.
class MapArea : public Component {
    KERBSIDE_TYPE(MapArea)
public:
    float minX = -500, minZ = -500;
    float maxX = 500, maxZ = 500;
    // Metres from the car to the map's edge; 0 shows the whole area.
    float viewRadius = 150;
    float roadWidth = 8;  // metres
    // Road centre lines, two entries per straight segment.
    std::vector<Vec3> roads;

    void AddRoad(Vec3 from, Vec3 to) {
        roads.push_back(from);
        roads.push_back(to);
    }
};

}  // namespace kerbside
