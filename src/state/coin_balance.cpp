#include "state/coin_balance.h"

#include <algorithm>
#include <limits>

namespace kerbside {

int32_t ChangedBalance(int32_t balance, int64_t change) {
    constexpr int64_t kLowest = std::numeric_limits<int32_t>::min(), kHighest = std::numeric_limits<int32_t>::max();
    // A change wider than the whole range saturates the same; clamped, the sum cannot overflow.
    constexpr int64_t kSpan = kHighest - kLowest;
    const int64_t sum = int64_t(balance) + std::clamp(change, -kSpan, kSpan);
    return int32_t(std::clamp(sum, kLowest, kHighest));
}

}  // namespace kerbside
