/*
 * Lists all four of the marker's public fields for reflection.
 */
#include "platform/engine/map_marker.h"

namespace kerbside {

KERBSIDE_REFLECT(MapMarker, Component) {
    KERBSIDE_FIELDS(enabled, color, icon, goal);
}

}  // namespace kerbside
