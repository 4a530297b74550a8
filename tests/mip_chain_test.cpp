/*
 * Checks the chain of ever smaller images built below a full-size RGBA image. One test follows the
 * sizes of the levels and the other the averaging of texels; both pass raw bytes with a width and
 * height and read the returned levels from largest to smallest.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <utility>
#include <vector>

#include "platform/desktop/render/mip_chain.h"

namespace kerbside::testing {
namespace {

// Four bytes per texel, all the same value. The sides are widened to size_t before multiplying, so
// the product is not computed in int.
std::vector<uint8_t> Image(int width, int height, uint8_t value) {
    return std::vector<uint8_t>(size_t(width) * size_t(height) * 4, value);
}

// Each side halves rounding down but not below 1, until both are 1: 5x3 gives 2x1, then 1x1. The
// source image is not part of the chain, so a 1x1 image yields an empty one.
TEST(MipChain, HalvesEachSideDownToOneTexel) {
    struct Case {
        int width, height;
        std::vector<std::pair<int, int>> sizes;
    } cases[] = {
        {64, 64, {{32, 32}, {16, 16}, {8, 8}, {4, 4}, {2, 2}, {1, 1}}},
        {5, 3, {{2, 1}, {1, 1}}},
        {1, 4, {{1, 2}, {1, 1}}},
        {1, 1, {}},
    };
    for (const Case& c : cases) {
        const auto image = Image(c.width, c.height, 7);
        const auto chain = MipChainBelow(image.data(), c.width, c.height);
        ASSERT_EQ(chain.size(), c.sizes.size()) << c.width << "x" << c.height;
        for (size_t i = 0; i < chain.size(); ++i) {
            EXPECT_EQ(std::pair(chain[i].width, chain[i].height), c.sizes[i]) << c.width << "x" << c.height;
            EXPECT_EQ(chain[i].rgba.size(), size_t(chain[i].width * chain[i].height * 4));
            EXPECT_EQ(chain[i].rgba.front(), 7) << "a flat image stays flat";
        }
    }
}

// Each channel sums to 510 over the four texels, and 510 / 4 = 127.5 rounds up to 128. Colour is
// not weighted by alpha: the clear white texel counts as much as the opaque one.
TEST(MipChain, EachTexelIsTheMeanOfTheFourAboveItAlphaToo) {
    // 2x2: black opaque, white opaque, white clear, black clear.
    const std::vector<uint8_t> image = {0, 0, 0, 255, 255, 255, 255, 255, 255, 255, 255, 0, 0, 0, 0, 0};
    const auto chain = MipChainBelow(image.data(), 2, 2);
    ASSERT_EQ(chain.size(), 1u);
    EXPECT_EQ(chain[0].rgba, (std::vector<uint8_t>{128, 128, 128, 128}));
    // A 3-wide row: the last column stands alone in its pair and counts as both.
    const std::vector<uint8_t> row = {0, 0, 0, 0, 100, 100, 100, 100, 200, 200, 200, 200};
    const auto narrow = MipChainBelow(row.data(), 3, 1);
    ASSERT_EQ(narrow.size(), 1u);
    EXPECT_EQ(narrow[0].width, 1);
    // (0 + 100) / 2 = 50, so the 200 has no share; a mean of all three columns would be 100.
    EXPECT_EQ(narrow[0].rgba[0], 50) << "the first pair's mean; the odd column is dropped with the half";
}

}  // namespace
}  // namespace kerbside::testing
