#pragma once

#include "platform/engine/math.h"

namespace kerbside {

// Hue, saturation and value, each 0..1 (hue 1 wraps to red again).
struct HsvColor {
    float h = 0, s = 0, v = 1;
    bool operator==(const HsvColor&) const = default;

    // A grey has no hue and black no saturation: both read 0 for them.
    static HsvColor FromRgb(Color rgb);
    Color ToRgb(float alpha = 1) const;
};

}  // namespace kerbside
