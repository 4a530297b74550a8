#include "platform/minimap/map_area.h"

namespace kerbside {

KERBSIDE_REFLECT(MapArea, Component) {
    t.Field("minX", &MapArea::minX).Field("minZ", &MapArea::minZ);
    t.Field("maxX", &MapArea::maxX).Field("maxZ", &MapArea::maxZ);
    t.Field("viewRadius", &MapArea::viewRadius).Field("roadWidth", &MapArea::roadWidth);
    t.Field("roads", &MapArea::roads);
}

}  // namespace kerbside
