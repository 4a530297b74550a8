#include "platform/engine/reflect.h"

#include <sstream>

#include "platform/engine/scene_object.h"

namespace kerbside {

Component* FirstComponentOn(SceneObject& object, bool (*matches)(Component&)) {
    for (const auto& c : object.Components())
        if (!c->IsDestroyed() && matches(*c)) return c.get();
    return nullptr;
}

bool ValueTraits<Color>::From(const Value& v, Color& out) {
    if (auto c = v.As<Color>()) return out = *c, true;
    if (auto s = v.As<std::string>()) {
        if (auto parsed = Color::FromHex(*s)) return out = *parsed, true;
    }
    return false;
}

bool ValueTraits<Vec3>::From(const Value& v, Vec3& out) {
    if (auto p = v.As<Vec3>()) return out = *p, true;
    if (auto s = v.As<std::string>()) {
        std::istringstream in(*s);
        Vec3 parsed;
        if (in >> parsed.x >> parsed.y >> parsed.z) return out = parsed, true;
    }
    return false;
}

}  // namespace kerbside
