#pragma once

#include <cstdint>
#include <vector>

namespace kerbside {

// One level of a texture's mipmaps, RGBA8.
struct MipLevel {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;
};

// The levels below an RGBA8 image, each half the one above (rounded down, at least 1) down to
// 1x1, each texel the mean of the 2x2 (or, at an odd edge, 2x1 or 1x2) above it. Made on the CPU:
// the software renderer compiles a shader for each glGenerateMipmap, tens of milliseconds on the
// first frame for a small texture.
std::vector<MipLevel> MipChainBelow(const uint8_t* rgba, int width, int height);

}  // namespace kerbside
