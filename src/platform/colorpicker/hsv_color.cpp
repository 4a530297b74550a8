/*
 * Converts colours between RGB and hue, saturation and value, treating the hue circle as six
 * sectors and clamping the colour channels to 0..1 first.
 */
#include "platform/colorpicker/hsv_color.h"

#include <algorithm>
#include <cmath>

namespace kerbside {

HsvColor HsvColor::FromRgb(Color rgb) {
    float r = Clamp01(rgb.r), g = Clamp01(rgb.g), b = Clamp01(rgb.b);
    float max = std::max({r, g, b}), min = std::min({r, g, b});
    float range = max - min;
    HsvColor out{0, 0, max};
    if (max <= 0) return out;
    out.s = range / max;
    if (range <= 0) return out;
    float sector;
    if (max == r)
        sector = (g - b) / range;
    else if (max == g)
        sector = 2 + (b - r) / range;
    else
        sector = 4 + (r - g) / range;
    out.h = sector / 6;
    // Negative when red is largest and blue exceeds green: magenta (1, 0, 1) gives sector -1, hue
    // -1/6, which wraps to 5/6.
    if (out.h < 0) out.h += 1;
    return out;
}

Color HsvColor::ToRgb(float alpha) const {
    float hue = h - std::floor(h);
    float sat = Clamp01(s), val = Clamp01(v);
    float sector = hue * 6;
    // A tiny negative h can round to a hue of exactly 1, making sector 6, which the remainder
    // turns back into 0.
    int i = int(sector) % 6;
    float f = sector - std::floor(sector);
    float p = val * (1 - sat), q = val * (1 - sat * f), t = val * (1 - sat * (1 - f));
    switch (i) {
        case 0:
            return {val, t, p, alpha};
        case 1:
            return {q, val, p, alpha};
        case 2:
            return {p, val, t, alpha};
        case 3:
            return {p, q, val, alpha};
        case 4:
            return {t, p, val, alpha};
        default:
            return {val, p, q, alpha};
    }
}

}  // namespace kerbside
