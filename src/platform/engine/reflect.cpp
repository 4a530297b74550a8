/*
 * Holds the non-template half of reflection: component lookup, word and number parsing, and the
 * conversions that let colours and vectors be set from text.
 */
#include "platform/engine/reflect.h"

#include <cmath>
#include <cstdlib>
#include <sstream>

#include "platform/engine/scene_object.h"

namespace kerbside {

// Takes a plain function pointer so that the templates in the header can search an object whose
// class is only declared there.
Component* FirstComponentOn(SceneObject& object, bool (*matches)(Component&)) {
    for (const auto& c : object.Components())
        if (!c->IsDestroyed() && matches(*c)) return c.get();
    return nullptr;
}

ValueList SplitWords(std::string_view text) {
    ValueList words;
    std::istringstream in{std::string(text)};
    std::string word;
    while (in >> word) words.emplace_back(word);
    return words;
}

std::optional<double> ParseNumberWord(std::string_view word) {
    if (word.empty()) return std::nullopt;
    std::string s(word);
    char* end = nullptr;
    double v = std::strtod(s.c_str(), &end);
    // The number must fill the whole word: "12" parses, "12m" is refused, and so is NaN.
    if (end != s.c_str() + s.size() || std::isnan(v)) return std::nullopt;
    return v;
}

bool ValueTraits<Color>::From(const Value& v, Color& out) {
    if (auto c = v.As<Color>()) return out = *c, true;
    if (auto s = v.As<std::string>()) {
        // A failed parse leaves out unchanged.
        if (auto parsed = Color::FromHex(*s)) return out = *parsed, true;
    }
    return false;
}

bool ValueTraits<Vec3>::From(const Value& v, Vec3& out) {
    if (auto p = v.As<Vec3>()) return out = *p, true;
    if (auto s = v.As<std::string>()) {
        std::istringstream in(*s);
        // Read into a local first, so that "1 2" fails without half-writing out.
        Vec3 parsed;
        if (in >> parsed.x >> parsed.y >> parsed.z) return out = parsed, true;
    }
    return false;
}

}  // namespace kerbside
