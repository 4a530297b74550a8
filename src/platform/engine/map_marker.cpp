#include "platform/engine/map_marker.h"

namespace kerbside {

KERBSIDE_REFLECT(MapMarker, Component) {
    t.Field("enabled", &MapMarker::enabled).Field("color", &MapMarker::color).Field("icon", &MapMarker::icon);
}

}  // namespace kerbside
