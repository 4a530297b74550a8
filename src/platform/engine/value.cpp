/*
 * Converts the variant behind a reflected value to a number, an object, a list or printable text.
 * The readers accept only the kinds they know and otherwise give 0 or null, so a caller that must
 * tell a real 0 from a mismatch has to test the kind first.
 */
#include "platform/engine/value.h"

#include <cstdio>

#include "platform/engine/component.h"
#include "platform/engine/render_components.h"
#include "platform/engine/scene_object.h"

namespace kerbside {

namespace {
std::string FormatNumber(double v) {
    char buf[64];
    // Nine significant digits are enough to tell any two floats apart, even after widening to
    // double, while 0.5 still prints as 0.5.
    std::snprintf(buf, sizeof buf, "%.9g", v);
    return buf;
}
}  // namespace

double Value::Number() const {
    if (auto i = As<int64_t>()) return double(*i);
    if (auto d = As<double>()) return *d;
    if (auto b = As<bool>()) return *b ? 1.0 : 0.0;
    return 0.0;
}

SceneObject* Value::Object() const {
    if (auto o = As<SceneObject*>()) return *o;
    // A component stands for the object that carries it.
    if (auto c = As<Component*>()) return *c ? &(*c)->Owner() : nullptr;
    return nullptr;
}

const ValueList* Value::List() const {
    auto l = As<std::shared_ptr<ValueList>>();
    return l ? l->get() : nullptr;
}

std::string Value::ToString() const {
    struct Printer {
        std::string operator()(Missing) const { return "missing"; }
        std::string operator()(bool b) const { return b ? "true" : "false"; }
        std::string operator()(int64_t i) const { return std::to_string(i); }
        std::string operator()(double d) const { return FormatNumber(d); }
        std::string operator()(const std::string& s) const { return s; }
        std::string operator()(Color c) const { return c.ToHex(); }
        std::string operator()(Vec3 v) const {
            return FormatNumber(v.x) + " " + FormatNumber(v.y) + " " + FormatNumber(v.z);
        }
        std::string operator()(SceneObject* o) const { return o ? "object " + o->Name() : "missing"; }
        std::string operator()(Component* c) const {
            return c ? c->Type().name + " on " + c->Owner().Name() : "missing";
        }
        std::string operator()(Material* m) const { return m ? "material " + m->name : "missing"; }
        std::string operator()(const std::shared_ptr<ValueList>& l) const {
            std::string out = "[";
            // The null check in the condition makes an absent list print as []; items print
            // recursively, so a nested list gives [1, [2, 3]].
            for (size_t i = 0; l && i < l->size(); ++i) out += (i ? ", " : "") + (*l)[i].ToString();
            return out + "]";
        }
    };
    return std::visit(Printer{}, data);
}

}  // namespace kerbside
