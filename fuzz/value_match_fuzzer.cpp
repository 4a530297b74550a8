// The scenario value matcher and its readers (numbers, whole numbers, positions, colours) on any
// two words, one a line: each reader takes exactly its own words, a value read from a word
// matches that word, and the matcher agrees with comparing the word read the way the value is.
#include <array>
#include <cctype>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "app/scenario/value_match.h"
#include "fuzz_check.h"

namespace {

using namespace kerbside;
using kerbside::fuzz::Require;

// The kinds each word is read as, both in CheckReaders and when values are made for the matcher. A
// kind left out here is not tested by either.
constexpr std::array kKinds = {ArgKind::None, ArgKind::Bool,  ArgKind::Int,  ArgKind::Float,
                               ArgKind::Text, ArgKind::Color, ArgKind::Vec3, ArgKind::Other};

// True for an empty word, so callers check the length as well.
bool AllHex(std::string_view word) {
    for (char c : word)
        if (!std::isxdigit(static_cast<unsigned char>(c))) return false;
    return true;
}

// Colours are printed in capitals while a word may use either case, so the word is raised before
// the two are compared.
std::string Upper(std::string_view word) {
    std::string out(word);
    for (char& c : out) c = char(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

// Whether a word is an optional minus and decimal digits whose value fits 64 bits.
bool IsWholeWord(std::string_view word) {
    const bool negative = word.starts_with('-');
    std::string_view digits = word.substr(negative ? 1 : 0);
    if (digits.empty()) return false;
    for (char c : digits)
        if (c < '0' || c > '9') return false;
    while (digits.size() > 1 && digits.front() == '0') digits.remove_prefix(1);
    // The negative range reaches one further than the positive: "-9223372036854775808" fits, the
    // same digits without the minus do not.
    const std::string_view limit = negative ? "9223372036854775808" : "9223372036854775807";
    // Works on text, so no number can overflow. Once leading zeros are gone a shorter word is a
    // smaller number, and words of equal length compare as text in number order.
    return digits.size() < limit.size() || (digits.size() == limit.size() && digits <= limit);
}

// The printed form of a whole word: no leading zeros, no minus on zero.
std::string Canonical(std::string_view word) {
    // Expects a word that IsWholeWord accepts: "-007" gives "-7" and "-0" gives "0", which is how
    // std::to_string prints those values.
    const bool negative = word.starts_with('-');
    std::string_view digits = word.substr(negative ? 1 : 0);
    while (digits.size() > 1 && digits.front() == '0') digits.remove_prefix(1);
    return (negative && digits != "0" ? "-" : "") + std::string(digits);
}

// Puts one word through the direct readers first, then uses their answers to judge ParseWord for
// each kind.
void CheckReaders(std::string_view word) {
    const auto whole = ParseWhole(word);
    Require(whole.has_value() == IsWholeWord(word),
            "a whole number is an optional minus and digits that fit");
    if (whole) Require(std::to_string(*whole) == Canonical(word), "a whole number reads as written");

    const auto number = ParseNumber(word);
    if (number) Require(!std::isnan(*number), "a number word is never NaN");
    // Compared as doubles, so a long whole number may round, but both sides must round alike:
    // 9007199254740993 becomes 9007199254740992 on each.
    if (whole) Require(number && *number == double(*whole), "a whole number word is also that number");

    const auto hex = Color::FromHex(word);
    // One leading # is allowed and not counted: "#ff8000" has six digits and must print as
    // "FF8000FF".
    const std::string_view digits = word.starts_with('#') ? word.substr(1) : word;
    Require(hex.has_value() == ((digits.size() == 6 || digits.size() == 8) && AllHex(digits)),
            "a colour is six or eight hex digits");
    if (hex) {
        const std::string printed = hex->ToHex();
        Require(printed.substr(0, 6) == Upper(digits.substr(0, 6)), "a colour keeps its channels");
        Require(printed.substr(6) == (digits.size() == 8 ? Upper(digits.substr(6)) : "FF"),
                "a colour keeps its alpha, opaque when it has none");
        Require(Color::FromHex(printed) && Color::FromHex(printed)->ToHex() == printed,
                "a printed colour reads back the same");
    }

    for (ArgKind kind : kKinds) {
        const Value read = ParseWord(word, kind);
        switch (kind) {
            case ArgKind::Bool:
                Require(read.IsMissing() != (word == "true" || word == "false"), "a bool is true or false");
                break;
            case ArgKind::Int:
                // Both sides are bools, so "not equal" demands exactly one of them: either the
                // value is missing or the whole number was read. The bool, float and colour cases
                // use the same form.
                Require(read.IsMissing() != whole.has_value(), "an int field takes whole numbers only");
                break;
            case ArgKind::Float:
                Require(read.IsMissing() != number.has_value(), "a float field takes numbers only");
                break;
            case ArgKind::Text:
                Require(read.As<std::string>() && *read.As<std::string>() == word,
                        "a text field takes the word");
                break;
            case ArgKind::Color:
                // Narrower than Color::FromHex above: "FF8000" and "#FF8000FF" are colours there,
                // but a colour field refuses both.
                Require(read.IsMissing() != (word.size() == 8 && AllHex(word)),
                        "a colour field takes eight hex digits only");
                if (auto c = read.As<Color>())
                    Require(c->ToHex() == Upper(word), "a colour word reads as written");
                break;
            case ArgKind::Vec3:
                // Only a word that was read as a position is checked; one that was not passes this
                // case.
                if (auto p = read.As<Vec3>())
                    Require(std::isfinite(p->x) && std::isfinite(p->y) && std::isfinite(p->z),
                            "a position is three finite numbers");
                break;
            case ArgKind::None:
            case ArgKind::Other:
                Require(!read.IsMissing(), "a word of no declared kind is always some value");
                break;
        }
        if (read.IsMissing()) continue;
        // For None and Other the word itself decides what kind of value comes out, so there is no
        // fixed kind to compare with.
        if (kind != ArgKind::None && kind != ArgKind::Other)
            Require(KindOf(read) == kind, "a word read for a kind is of that kind");
        // "missing" is the word for no value, never a text.
        if (word != "missing") Require(Matches(read, word), "a value read from a word matches that word");
    }
    Require(Matches(Value(), "missing"), "no value matches missing");
}

// Checks the rules that tie SameNumber, NumbersEqual and AtMost together, without expecting a
// given answer for finite numbers.
void CheckNumbers(const ScriptNumber& a, const ScriptNumber& b) {
    const bool same = SameNumber(a, b);
    Require(same == SameNumber(b, a), "the same number both ways");
    Require(NumbersEqual(a.value, b.value) == NumbersEqual(b.value, a.value), "near numbers both ways");
    const bool below = AtMost(a, b), above = AtMost(b, a);
    Require(below || above, "of two numbers one is at most the other");
    // Keeps the comparisons in step: changing how near counts as equal in only one of SameNumber
    // and AtMost breaks this.
    Require(same == (below && above), "two numbers are the same when each is at most the other");
    // Covers one infinity against a finite number, and two infinities of opposite sign. No
    // nearness may make those the same.
    if (std::isinf(a.value) != std::isinf(b.value) || (std::isinf(a.value) && a.value != b.value))
        Require(!same, "an infinity is the same as itself only");
}

// The matcher against the word read the way the value is: numbers as any number word, others by
// their kind.
void CheckMatcher(const Value& got, std::string_view want) {
    // Left out because the two sides differ by design: the matcher takes this word as no value,
    // while ParseWord reads it as plain text for a text field.
    if (want == "missing") return;
    // A number is compared with any number word, not just one of its own kind: read as an int,
    // "3.0" would be missing and could not be compared with a whole 3.
    const ArgKind kind = got.IsNumber() ? ArgKind::Other : KindOf(got);
    Require(Matches(got, want) == ValuesEqual(got, ParseWord(want, kind)),
            "the matcher agrees with comparing the word read as the value is");
}

}  // namespace

// Splits the input at the first line break: "3\n3.0" gives the words "3" and "3.0". Each word is
// checked alone, then the two against each other.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const size_t cut = text.find('\n');
    const std::string_view first = text.substr(0, cut);
    // Without a line break the second word is empty, and is still checked. Later line breaks stay
    // inside the second word.
    const std::string_view second = cut == std::string_view::npos ? std::string_view() : text.substr(cut + 1);

    CheckReaders(first);
    CheckReaders(second);
    if (auto a = NumberWord(first))
        if (auto b = NumberWord(second)) CheckNumbers(*a, *b);
    // The first word gives one value for each kind that can read it, and each value meets the
    // second word: "3" is tried as an int, a float and a text, among others.
    for (ArgKind kind : kKinds)
        if (const Value got = ParseWord(first, kind); !got.IsMissing()) CheckMatcher(got, second);
    return 0;
}
