/*
 * Reads script words as values and decides when a live value equals an expected one. Matches
 * compares a value with a word, and ValuesEqual compares two live values. Both lead numbers
 * through ScriptNumber, which remembers whether a number was whole: that decides between exact and
 * tolerant comparison.
 */
#include "app/scenario/value_match.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <sstream>

#include "platform/engine/component.h"
#include "platform/engine/reflect.h"
#include "platform/engine/render_components.h"
#include "platform/engine/scene_object.h"

namespace kerbside {

bool NumbersEqual(double a, double b) {
    // Equal infinities are equal, though their difference is NaN; an infinity is near no other
    // number, though its difference is within a tolerance of infinity.
    if (a == b) return true;
    if (std::isinf(a) || std::isinf(b)) return false;
    double d = std::fabs(a - b);
    // The fixed limit serves values near zero, the relative one larger values: 1000 equals 1000.05
    // (limit about 0.1) but not 1000.2. NaN fails both tests.
    return d <= 1e-7 || d <= 1e-4 * std::max(std::fabs(a), std::fabs(b));
}

// Keeps the exact integer beside the double, because a double cannot hold all whole numbers above
// 2^53: 9007199254740993 would become 9007199254740992.
std::optional<ScriptNumber> NumberOf(const Value& v) {
    if (auto i = v.As<int64_t>()) return ScriptNumber{double(*i), *i};
    if (auto d = v.As<double>()) return ScriptNumber{*d, std::nullopt};
    return std::nullopt;
}

std::optional<ScriptNumber> NumberWord(std::string_view word) {
    if (auto w = ParseWhole(word)) return ScriptNumber{double(*w), *w};
    if (auto n = ParseNumber(word)) return ScriptNumber{*n, std::nullopt};
    return std::nullopt;
}

// One whole side is enough to make the comparison exact: 3.0001 does not equal `3`, but it does
// equal `3.0`, which is written as a fraction and so gets the tolerance.
bool SameNumber(const ScriptNumber& a, const ScriptNumber& b) {
    if (a.whole && b.whole) return *a.whole == *b.whole;
    if (a.whole || b.whole) return a.value == b.value;
    return NumbersEqual(a.value, b.value);
}

// Follows the same rule as SameNumber: 0.99999 is below a lower bound of `1`, yet passes a bound
// of `1.0`.
bool AtMost(const ScriptNumber& a, const ScriptNumber& b) {
    if (a.whole && b.whole) return *a.whole <= *b.whole;
    if (a.whole || b.whole) return a.value <= b.value;
    return a.value <= b.value || NumbersEqual(a.value, b.value);
}

std::optional<double> ParseNumber(std::string_view word) {
    // The same reading the engine gives a number word handed to an operation.
    return ParseNumberWord(word);
}

// The whole word must be used up, so `12x` and `3.0` are refused, as are an empty word and a
// number beyond 64 bits.
std::optional<int64_t> ParseWhole(std::string_view word) {
    int64_t v = 0;
    auto [ptr, ec] = std::from_chars(word.data(), word.data() + word.size(), v);
    if (ec != std::errc() || ptr != word.data() + word.size()) return std::nullopt;
    return v;
}

namespace {
std::optional<Vec3> ParseVec3(std::string_view word) {
    std::istringstream in{std::string(word)};
    Vec3 v;
    std::string rest;
    // Three numbers in one quoted word, such as "1 2 3". The extra read must fail, so a fourth
    // part makes the word invalid.
    if (!(in >> v.x >> v.y >> v.z) || (in >> rest)) return std::nullopt;
    return v;
}

// A missing value and a null reference count as the same nothing. Callers test this first, which
// lets them dereference a pointer afterwards.
bool IsNull(const Value& v) {
    if (v.IsMissing()) return true;
    if (auto o = v.As<SceneObject*>()) return !*o;
    if (auto c = v.As<Component*>()) return !*c;
    if (auto m = v.As<Material*>()) return !*m;
    return false;
}
}  // namespace

// Tries the kinds in turn and needs both sides to share one. Two nulls are equal whatever their
// kinds, and a null equals nothing else.
bool ValuesEqual(const Value& a, const Value& b) {
    if (IsNull(a) || IsNull(b)) return IsNull(a) && IsNull(b);
    if (auto x = NumberOf(a), y = NumberOf(b); x && y) return SameNumber(*x, *y);
    if (auto x = a.As<bool>(), y = b.As<bool>(); x && y) return *x == *y;
    if (auto x = a.As<std::string>(), y = b.As<std::string>(); x && y) return *x == *y;
    // Colours are compared by their hex form, so a difference too small to change a digit does not
    // count.
    if (auto x = a.As<Color>(), y = b.As<Color>(); x && y) return x->ToHex() == y->ToHex();
    if (auto x = a.As<Vec3>(), y = b.As<Vec3>(); x && y)
        return NumbersEqual(x->x, y->x) && NumbersEqual(x->y, y->y) && NumbersEqual(x->z, y->z);
    if (a.Object() && b.Object() && !a.As<Component*>() && !b.As<Component*>())
        return a.Object() == b.Object();
    // Two components must be the same one; sharing an object is not enough.
    if (auto x = a.As<Component*>(), y = b.As<Component*>(); x && y) return *x == *y;
    // A reference to a component and a path to its object name the same thing.
    if (a.As<Component*>() || b.As<Component*>()) return a.Object() == b.Object();
    if (auto x = a.As<Material*>(), y = b.As<Material*>(); x && y) return *x == *y;
    if (a.List() && b.List()) {
        const auto &l = *a.List(), &r = *b.List();
        if (l.size() != r.size()) return false;
        for (size_t i = 0; i < l.size(); ++i)
            if (!ValuesEqual(l[i], r[i])) return false;
        return true;
    }
    // A text compared with a number or a colour from another path: compare their printed forms.
    return a.ToString() == b.ToString();
}

// The kind of the live value decides how the word is read. `missing` is reserved for null, so a
// text that holds that very word does not match it.
bool Matches(const Value& got, std::string_view want) {
    if (want == "missing") return IsNull(got);
    if (IsNull(got)) return false;
    if (auto b = got.As<bool>()) return want == (*b ? "true" : "false");
    if (auto n = NumberOf(got)) {
        auto w = NumberWord(want);
        return w && SameNumber(*n, *w);
    }
    if (auto s = got.As<std::string>()) return *s == want;
    if (auto c = got.As<Color>()) {
        auto w = Color::FromHex(want);
        return w && want.size() == 8 && w->ToHex() == c->ToHex();
    }
    if (auto p = got.As<Vec3>()) {
        auto w = ParseVec3(want);
        return w && NumbersEqual(p->x, w->x) && NumbersEqual(p->y, w->y) && NumbersEqual(p->z, w->z);
    }
    // References are matched by name: a material by its own, an object or component by the
    // object's.
    if (auto m = got.As<Material*>()) return (*m)->name == want;
    if (SceneObject* o = got.Object()) return o->Name() == want;
    return got.ToString() == want;
}

// Gives the missing value when the word does not fit the kind, and leaves the error to the caller.
// For None and Other the kind is guessed from the word, whole numbers before fractions, so `3`
// stays an integer, and text takes the rest.
Value ParseWord(std::string_view word, ArgKind kind) {
    switch (kind) {
        case ArgKind::Bool:
            if (word == "true") return true;
            if (word == "false") return false;
            return {};
        case ArgKind::Int:
            if (auto w = ParseWhole(word)) return *w;
            return {};
        case ArgKind::Float:
            if (auto n = ParseNumber(word)) return *n;
            return {};
        case ArgKind::Text:
            return std::string(word);
        case ArgKind::Color:
            // Eight hex digits, as expectations write a colour; `1E000000` is no number here.
            if (auto c = Color::FromHex(word); c && word.size() == 8) return *c;
            return {};
        case ArgKind::Vec3:
            if (auto p = ParseVec3(word)) return *p;
            return {};
        case ArgKind::None:
        case ArgKind::Other:
            break;
    }
    if (word == "true") return true;
    if (word == "false") return false;
    if (auto w = ParseWhole(word)) return *w;
    if (auto n = ParseNumber(word)) return *n;
    return std::string(word);
}

ArgKind KindOf(const Value& v) {
    // These test whether the value holds the type, not what it holds, so a stored false is still a
    // Bool.
    if (v.As<bool>()) return ArgKind::Bool;
    if (v.As<int64_t>()) return ArgKind::Int;
    if (v.As<double>()) return ArgKind::Float;
    if (v.As<std::string>()) return ArgKind::Text;
    if (v.As<Color>()) return ArgKind::Color;
    if (v.As<Vec3>()) return ArgKind::Vec3;
    return ArgKind::Other;
}

// Widens to the two number types that NumberOf knows. A stored float 0.1 becomes about
// 0.1000000015, which the tolerance still matches with `0.1`.
Value StoredValue(const std::optional<PrefValue>& stored) {
    if (!stored) return {};
    if (auto i = std::get_if<int32_t>(&*stored)) return int64_t(*i);
    if (auto f = std::get_if<float>(&*stored)) return double(*f);
    return std::get<std::string>(*stored);
}

}  // namespace kerbside
