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

// A number as scripts compare it. A whole number (a word with neither fraction nor exponent, or
// the value of a whole-number field) is compared exactly; only two numbers that are both not
// whole get the tolerance of NumbersEqual.
struct ScriptNumber {
    double value = 0;
    std::optional<int64_t> whole;
};
std::optional<ScriptNumber> NumberOf(const Value& v);
std::optional<ScriptNumber> NumberWord(std::string_view word);
bool SameNumber(const ScriptNumber& a, const ScriptNumber& b);
// a <= b, with the same exactness as SameNumber.
bool AtMost(const ScriptNumber& a, const ScriptNumber& b);

bool ValuesEqual(const Value& a, const Value& b);
// Whether a value read from the game matches a word of a script, read the way the value is.
bool Matches(const Value& got, std::string_view want);

std::optional<double> ParseNumber(std::string_view word);
std::optional<int64_t> ParseWhole(std::string_view word);
// A script word as a value for a field or argument of that kind (missing when it does not fit);
// texts stay texts. Of a kind not known (Other) a word is read as the first that fits of
// true/false, a whole number, a number and a text.
Value ParseWord(std::string_view word, ArgKind kind);
// The kind a value read from the game is of, for a field whose kind is not declared (Other for
// references, lists and missing values).
ArgKind KindOf(const Value& v);

// A stored value as a Value (missing when the key is missing).
Value StoredValue(const std::optional<PrefValue>& stored);

}  // namespace kerbside
