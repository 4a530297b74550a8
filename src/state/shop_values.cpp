/*
 * Reads shop prices and levels from the store and puts a usable value in place of a bad one, with
 * a log line. Nothing is written back, so a bad value stays stored and is logged again at the next
 * read.
 */
#include "state/shop_values.h"

#include <algorithm>
#include <variant>

#include "platform/engine/log.h"
#include "platform/store/prefs_store.h"
#include "state/car_customizer.h"

namespace kerbside {

namespace {

std::string Shown(const PrefValue& value) {
    if (const auto* i = std::get_if<int32_t>(&value)) return std::to_string(*i);
    if (std::holds_alternative<float>(value)) return "a decimal number";
    return "a text";
}

}  // namespace

int32_t StoredPrice(const PrefsStore& prefs, const std::string& key, int32_t ownPrice, Log& log) {
    const std::optional<PrefValue> stored = prefs.Get(key);
    if (!stored) return 0;
    const auto* price = std::get_if<int32_t>(&*stored);
    // With an own price of 75, a stored 0 or -5 is refused and 75 returned; with an own price of
    // 0, a stored 0 passes.
    if (price && (*price > 0 || *price == ownPrice)) return *price;
    log.Write("Stored " + key + " " + Shown(*stored) + " is not a price; " + std::to_string(ownPrice) +
              " is asked");
    return ownPrice;
}

std::optional<int32_t> StoredLevel(const PrefsStore& prefs, const std::string& key, Log& log) {
    const std::optional<PrefValue> stored = prefs.Get(key);
    if (!stored) return std::nullopt;
    const auto* level = std::get_if<int32_t>(&*stored);
    if (!level) {
        log.Write("Stored " + key + " " + Shown(*stored) + " is not a level; it is read as missing");
        return std::nullopt;
    }
    // A whole number out of range still yields a level, unlike a wrong type: 0 or -3 gives 1.
    const int32_t held = std::clamp(*level, 1, CarCustomizer::kMaxLevel);
    if (held != *level) {
        log.Write("Stored " + key + " " + std::to_string(*level) + " is not a level; level " +
                  std::to_string(held) + " is used");
    }
    return held;
}

}  // namespace kerbside
