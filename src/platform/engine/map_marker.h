#pragma once

#include <string>

#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/engine/reflect.h"

namespace kerbside {

// An icon on the minimap at its object's position, shown while enabled and the object is active.
class MapMarker : public Component {
    KERBSIDE_TYPE(MapMarker)
public:
    bool enabled = true;
    Color color{1, 0.8f, 0, 1};
    std::string icon;
    // The place the player is on the way to: drawn in a shape of its own, over the other markers.
    bool goal = false;
};

}  // namespace kerbside
