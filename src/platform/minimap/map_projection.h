#pragma once

#include "platform/engine/math.h"

namespace kerbside {

// A rectangle of the ground on x/z, in metres.
struct MapBounds {
    float minX = 0, minZ = 0, maxX = 0, maxZ = 0;
    float Width() const { return maxX - minX; }
    float Depth() const { return maxZ - minZ; }
    bool operator==(const MapBounds&) const = default;
};

// A point on the map panel, in pixels from its top left (y grows downwards).
struct MapPoint {
    float x = 0, y = 0;
    bool operator==(const MapPoint&) const = default;
};

// The ground seen from above on a pixel panel, one uniform scale so that distances keep their
// proportions, the view centred on the panel. `up` is the world direction at the top of the panel:
// north (+z, with +x to the right) unless the map turns with the car, when it is the car's heading
// and the ground turns round the view's centre.
class MapProjection {
public:
    MapProjection(MapBounds view, float left, float top, float width, float height,
                  Vec3 up = Vec3::Forward());

    MapPoint ToMap(Vec3 world) const;
    // A world heading (a forward vector) as a unit direction on the panel; up for a zero heading.
    MapPoint Direction(Vec3 forward) const;
    bool Contains(MapPoint p) const;
    // Pulls a point outside the panel back onto its edge, `inset` pixels in, so that a far marker
    // still shows which way it lies.
    MapPoint ClampToPanel(MapPoint p, float inset) const;
    float PixelsPerMetre() const { return scale_; }

private:
    float left_, top_, width_, height_;
    float scale_;
    float centreX_, centreZ_;
    // The panel's up and right on the ground, unit vectors on x/z.
    float upX_ = 0, upZ_ = 1;
};

}  // namespace kerbside
