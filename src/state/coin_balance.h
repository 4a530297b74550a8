#pragma once

#include <cstdint>

namespace kerbside {

// The balance after a change of the wallet (a reward, a price taken, a penalty): every change goes
// through here, and it stops at the ends of a stored whole number rather than wrapping round, so
// a reward at the largest balance cannot turn it negative.
int32_t ChangedBalance(int32_t balance, int64_t change);

}  // namespace kerbside
