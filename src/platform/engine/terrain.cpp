/*
 * Samples a row-major height grid by finding the cell under a local point and blending its four
 * corners.
 */
#include "platform/engine/terrain.h"

#include <cmath>

namespace kerbside {

KERBSIDE_REFLECT(Terrain, Component) {
    KERBSIDE_READONLY(columns, rows, cellSize);
}

float Terrain::HeightAt(float x, float z) const {
    if (columns < 2 || rows < 2 || heights.size() < size_t(columns * rows)) return 0;
    float gx = (x + Width() / 2) / cellSize, gz = (z + Depth() / 2) / cellSize;
    // Also NaN, which would make a grid index of nothing.
    if (!(gx >= 0 && gz >= 0 && gx <= float(columns - 1) && gz <= float(rows - 1))) return 0;
    // The far edge belongs to the last cell: with 5 columns, gx = 4 gives ix = 3 and fx = 1, so ix
    // + 1 stays in the grid.
    int ix = std::min(int(gx), columns - 2), iz = std::min(int(gz), rows - 2);
    float fx = gx - float(ix), fz = gz - float(iz);
    auto h = [&](int cx, int cz) { return heights[size_t(cz * columns + cx)]; };
    float top = h(ix, iz) + (h(ix + 1, iz) - h(ix, iz)) * fx;
    float bottom = h(ix, iz + 1) + (h(ix + 1, iz + 1) - h(ix, iz + 1)) * fx;
    return top + (bottom - top) * fz;
}

}  // namespace kerbside
