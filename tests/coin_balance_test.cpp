/*
 * Checks that ChangedBalance adds a 64-bit change to a 32-bit balance and stops at the end of the
 * int32_t range that the sum would pass.
 */
#include "state/coin_balance.h"

#include <gtest/gtest.h>

#include <limits>

namespace kerbside {
namespace {

constexpr int32_t kMost = std::numeric_limits<int32_t>::max(), kLeast = std::numeric_limits<int32_t>::min();

TEST(CoinBalance, ChangesAddUpAndStopAtTheEndsInsteadOfWrapping) {
    struct Case {
        int32_t balance;
        int64_t change;
        int32_t expected;
    };
    // kMost - 50 plus 200 would end 150 past the top, so kMost is expected.
    const Case cases[] = {
        {3000, 200, 3200},          {3000, -100, 2900},      {100, -300, -200},
        {kMost, 200, kMost},        {kMost - 50, 200, kMost}, {kLeast, -30, kLeast},
        {0, int64_t(1) << 40, kMost}, {0, -(int64_t(1) << 40), kLeast},
        {kMost, std::numeric_limits<int64_t>::min(), kLeast}, {kLeast, std::numeric_limits<int64_t>::max(), kMost},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ChangedBalance(c.balance, c.change), c.expected) << c.balance << " + " << c.change;
}

}  // namespace
}  // namespace kerbside
