#pragma once

#include <memory>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/reflect.h"
#include "platform/engine/render_components.h"

namespace kerbside {

// Ground given as a grid of heights, centred on its object: drawn by the renderer and collided
// as a heightfield, so wheels roll over it without catching on triangle edges.
class Terrain : public Component {
    KERBSIDE_TYPE(Terrain)
public:
    int columns = 2, rows = 2;  // grid points along x and z
    float cellSize = 1;
    std::vector<float> heights;  // rows x columns, row-major, z rows
    std::shared_ptr<Material> material;

    float Width() const { return float(columns - 1) * cellSize; }
    float Depth() const { return float(rows - 1) * cellSize; }
    // Height at a point in the terrain's local x/z, bilinear between grid points; 0 outside.
    float HeightAt(float x, float z) const;
};

}  // namespace kerbside
