#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace kerbside {

class Log;
class PrefsStore;

// Prices and upgrade levels as the shop may trust them. The game only ever stores a positive price
// and a level of 1 to 5; anything else (edited by hand, or damaged) would pay the player to buy, so
// it is read as the game's own value, with one log line.

// The stored price under `key`; the item's own price when it is not a whole number or not positive
// (a price of 0 stands only where the item's own price is 0). A missing price reads as 0, as it
// always has: the game writes every price at its first start.
int32_t StoredPrice(const PrefsStore& prefs, const std::string& key, int32_t ownPrice, Log& log);

// The stored upgrade level under `key`, held to 1..5; nothing when it is missing or not a whole
// number, so the level keeps its starting value.
std::optional<int32_t> StoredLevel(const PrefsStore& prefs, const std::string& key, Log& log);

}  // namespace kerbside
