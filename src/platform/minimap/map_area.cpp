/*
 * Lists MapArea's fields for the engine's reflection, with Component as base.
 */
#include "platform/minimap/map_area.h"

namespace kerbside {

KERBSIDE_REFLECT(MapArea, Component) {
    KERBSIDE_FIELDS(minX, minZ, maxX, maxZ, viewRadius, roadWidth, roads);
}

}  // namespace kerbside
