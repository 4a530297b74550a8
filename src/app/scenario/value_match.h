#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/engine/type_info.h"
#include "platform/engine/value.h"
#include "platform/store/prefs_store.h"

namespace kerbside {

// Numbers are equal when they differ by at most 1e-4 of the larger, or by at most 1e-7.
bool NumbersEqual(double a, double b);
bool ValuesEqual(const Value& a, const Value& b);
// Whether a value read from the game matches a word of a script, read the way the value is.
bool Matches(const Value& got, std::string_view want);

std::optional<double> ParseNumber(std::string_view word);
std::optional<int64_t> ParseWhole(std::string_view word);
// A script word as a value for a field or argument of that kind; texts stay texts.
Value ParseWord(std::string_view word, ArgKind kind);

// A stored value as a Value (missing when the key is missing).
Value StoredValue(const std::optional<PrefValue>& stored);

}  // namespace kerbside
