/*
 * Shrinks an image by repeated 2x2 averaging: MipChainBelow hands each level made by HalfOf back
 * to it as the source of the next.
 */
#include "platform/desktop/render/mip_chain.h"

#include <algorithm>

namespace kerbside {

namespace {

MipLevel HalfOf(const uint8_t* above, int width, int height) {
    MipLevel level;
    level.width = std::max(1, width / 2);
    level.height = std::max(1, height / 2);
    level.rgba.resize(size_t(level.width) * size_t(level.height) * 4);
    for (int y = 0; y < level.height; ++y) {
        // The clamp acts only where a side is 1 texel long and reads that texel twice. A width of
        // 5 gives 2 texels, from columns 0 to 3.
        const int y0 = std::min(2 * y, height - 1), y1 = std::min(2 * y + 1, height - 1);
        for (int x = 0; x < level.width; ++x) {
            const int x0 = std::min(2 * x, width - 1), x1 = std::min(2 * x + 1, width - 1);
            const uint8_t* a = above + (size_t(y0) * size_t(width) + size_t(x0)) * 4;
            const uint8_t* b = above + (size_t(y0) * size_t(width) + size_t(x1)) * 4;
            const uint8_t* c = above + (size_t(y1) * size_t(width) + size_t(x0)) * 4;
            const uint8_t* d = above + (size_t(y1) * size_t(width) + size_t(x1)) * 4;
            // The sum is an int, so four bytes cannot overflow; adding 2 rounds to nearest: 10,
            // 10, 11, 11 give 44 / 4 = 11.
            uint8_t* out = level.rgba.data() + (size_t(y) * size_t(level.width) + size_t(x)) * 4;
            // A repeated texel at an odd edge counts twice: the mean of what is there.
            for (int i = 0; i < 4; ++i) out[i] = uint8_t((a[i] + b[i] + c[i] + d[i] + 2) / 4);
        }
    }
    return level;
}

}  // namespace

std::vector<MipLevel> MipChainBelow(const uint8_t* rgba, int width, int height) {
    std::vector<MipLevel> levels;
    if (!rgba || width <= 0 || height <= 0) return levels;
    const uint8_t* above = rgba;
    // For example, 5x3 gives 2x1, then 1x1.
    while (width > 1 || height > 1) {
        levels.push_back(HalfOf(above, width, height));
        above = levels.back().rgba.data();
        width = levels.back().width;
        height = levels.back().height;
    }
    return levels;
}

}  // namespace kerbside
