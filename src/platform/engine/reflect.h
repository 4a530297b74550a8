#pragma once

#include <cmath>
#include <concepts>
#include <limits>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/engine_object.h"
#include "platform/engine/type_info.h"
#include "platform/engine/value.h"

namespace kerbside {

class SceneObject;
class Material;
class Sequence;

// The first live component on an object that matches, or null.
Component* FirstComponentOn(SceneObject& object, bool (*matches)(Component&));

// How a field's C++ type turns into a Value and back.
template <class M, class = void>
struct ValueTraits;

template <>
struct ValueTraits<bool> {
    static constexpr ArgKind kind = ArgKind::Bool;
    static Value To(bool v) { return v; }
    static bool From(const Value& v, bool& out) {
        if (auto b = v.As<bool>()) return out = *b, true;
        if (v.IsNumber()) return out = v.Number() != 0, true;
        return false;
    }
};

template <class M>
struct ValueTraits<M, std::enable_if_t<std::is_integral_v<M> && !std::is_same_v<M, bool>>> {
    static constexpr ArgKind kind = ArgKind::Int;
    static Value To(M v) { return int64_t(v); }
    static bool From(const Value& v, M& out) {
        if (!v.IsNumber()) return false;
        double d = v.Number();
        // Out of the field's range is refused rather than wrapped; -2^digits and 2^digits are exact.
        const double limit = std::ldexp(1.0, std::numeric_limits<M>::digits);
        if (d != std::trunc(d) || d < double(std::numeric_limits<M>::min()) || d >= limit) return false;
        return out = M(d), true;
    }
};

template <class M>
struct ValueTraits<M, std::enable_if_t<std::is_enum_v<M>>> {
    static constexpr ArgKind kind = ArgKind::Int;
    static Value To(M v) { return int64_t(v); }
    static bool From(const Value& v, M& out) {
        if (!v.IsNumber()) return false;
        return out = M(int64_t(v.Number())), true;
    }
};

template <class M>
struct ValueTraits<M, std::enable_if_t<std::is_floating_point_v<M>>> {
    static constexpr ArgKind kind = ArgKind::Float;
    static Value To(M v) { return double(v); }
    static bool From(const Value& v, M& out) {
        if (!v.IsNumber()) return false;
        return out = M(v.Number()), true;
    }
};

template <>
struct ValueTraits<std::string> {
    static constexpr ArgKind kind = ArgKind::Text;
    static Value To(const std::string& v) { return v; }
    static bool From(const Value& v, std::string& out) {
        if (auto s = v.As<std::string>()) return out = *s, true;
        if (v.IsNumber() || v.As<bool>()) return out = v.ToString(), true;
        return false;
    }
};

template <>
struct ValueTraits<Color> {
    static constexpr ArgKind kind = ArgKind::Color;
    static Value To(Color v) { return v; }
    static bool From(const Value& v, Color& out);
};

template <>
struct ValueTraits<Vec3> {
    static constexpr ArgKind kind = ArgKind::Vec3;
    static Value To(Vec3 v) { return v; }
    static bool From(const Value& v, Vec3& out);
};

template <class U>
struct ValueTraits<Ref<U>> {
    static constexpr ArgKind kind = ArgKind::Other;
    static Value To(const Ref<U>& r) {
        if constexpr (std::is_base_of_v<Component, U>)
            return Value(static_cast<Component*>(r.Get()));
        else if constexpr (std::is_same_v<U, Material>)
            return Value(r.Get());
        else
            return Value(static_cast<SceneObject*>(r.Get()));
    }
    static bool From(const Value& v, Ref<U>& out) {
        if (v.IsMissing()) return out = nullptr, true;
        if constexpr (std::is_base_of_v<Component, U>) {
            // An object stands for its first component of the field's type, as a scene would wire it.
            if (auto o = v.As<SceneObject*>(); o && *o) {
                U* found = dynamic_cast<U*>(
                    FirstComponentOn(**o, [](Component& c) { return dynamic_cast<U*>(&c) != nullptr; }));
                if (!found) return false;
                return out = found, true;
            }
            auto c = v.As<Component*>();
            if (!c) return false;
            U* target = dynamic_cast<U*>(*c);
            if (*c && !target) return false;
            return out = target, true;
        } else if constexpr (std::is_same_v<U, Material>) {
            auto m = v.As<Material*>();
            if (!m) return false;
            return out = *m, true;
        } else {
            SceneObject* o = v.Object();
            if (!o && !v.As<SceneObject*>()) return false;
            return out = o, true;
        }
    }
};

template <class E>
struct ValueTraits<std::vector<E>> {
    static constexpr ArgKind kind = ArgKind::Other;
    static Value To(const std::vector<E>& list) {
        ValueList out;
        out.reserve(list.size());
        for (const E& e : list) out.push_back(ValueTraits<E>::To(e));
        return out;
    }
    static bool From(const Value& v, std::vector<E>& out) {
        const ValueList* list = v.List();
        if (!list) return false;
        std::vector<E> result(list->size());
        for (size_t i = 0; i < list->size(); ++i)
            if (!ValueTraits<E>::From((*list)[i], result[i])) return false;
        out = std::move(result);
        return true;
    }
};

template <class A>
using BareArg = std::remove_cvref_t<A>;

// Fills a TypeInfo from a class's Reflect function. Field and operation names are the game's own.
template <class T>
class TypeBuilder {
public:
    explicit TypeBuilder(TypeInfo& info) : info_(info) {}

    static TypeInfo Build(const char* name, const TypeInfo* base, void (*reflect)(TypeBuilder<T>&)) {
        TypeInfo info;
        info.name = name;
        info.base = base;
        TypeBuilder<T> builder(info);
        reflect(builder);
        return info;
    }

    template <class M>
    TypeBuilder& Field(std::string name, M T::*member) {
        info_.fields.push_back({std::move(name), false, ValueTraits<M>::kind,
                                [member](Component* self) { return ValueTraits<M>::To(Self(self).*member); },
                                [member](Component* self, const Value& v) {
                                    return ValueTraits<M>::From(v, Self(self).*member);
                                }});
        return *this;
    }

    template <class M>
    TypeBuilder& ReadOnly(std::string name, M T::*member) {
        info_.fields.push_back({std::move(name),
                                false,
                                ValueTraits<M>::kind,
                                [member](Component* self) { return ValueTraits<M>::To(Self(self).*member); },
                                {}});
        return *this;
    }

    // A static field; a reset puts it back to `initial`.
    template <class M>
    TypeBuilder& Static(std::string name, M* variable, M initial = M{}) {
        info_.fields.push_back(
            {std::move(name), true, ValueTraits<M>::kind,
             [variable](Component*) { return ValueTraits<M>::To(*variable); },
             [variable](Component*, const Value& v) { return ValueTraits<M>::From(v, *variable); }});
        info_.resets.push_back([variable, initial] { *variable = initial; });
        return *this;
    }

    // Static state that scripts do not see (instance caches, command tables).
    TypeBuilder& Reset(std::function<void()> reset) {
        info_.resets.push_back(std::move(reset));
        return *this;
    }

    TypeBuilder& Property(std::string name, ArgKind kind, std::function<Value(T&)> get,
                          std::function<bool(T&, const Value&)> set = {}) {
        FieldInfo f{std::move(name), false, kind, [get](Component* self) { return get(Self(self)); }, {}};
        if (set) f.set = [set](Component* self, const Value& v) { return set(Self(self), v); };
        info_.fields.push_back(std::move(f));
        return *this;
    }

    template <class R, class... A>
    TypeBuilder& Op(std::string name, R (T::*fn)(A...)) {
        static_assert(sizeof...(A) <= 1, "operations take at most one argument");
        info_.operations.push_back(
            {std::move(name), false, ArgOf<A...>(), false, [fn](Component* self, const Value& arg) -> Value {
                 T& t = Self(self);
                 if constexpr (sizeof...(A) == 0)
                     return Result<R>([&] { return (t.*fn)(); });
                 else
                     return Call1<R, A...>(arg, [&](auto&& a) { return (t.*fn)(a); });
             }});
        return *this;
    }

    template <class R, class... A>
    TypeBuilder& Op(std::string name, R (*fn)(A...)) {
        static_assert(sizeof...(A) <= 1, "operations take at most one argument");
        info_.operations.push_back(
            {std::move(name), true, ArgOf<A...>(), false, [fn](Component*, const Value& arg) -> Value {
                 if constexpr (sizeof...(A) == 0)
                     return Result<R>([&] { return fn(); });
                 else
                     return Call1<R, A...>(arg, [&](auto&& a) { return fn(a); });
             }});
        return *this;
    }

    // A timed sequence that the behaviour starts by its name.
    template <class S>
    TypeBuilder& Routine(std::string name, S (T::*fn)()) {
        info_.operations.push_back(
            {std::move(name), false, ArgKind::None, true, [fn](Component* self, const Value&) -> Value {
                 T& t = Self(self);
                 t.StartSequence((t.*fn)());
                 return {};
             }});
        return *this;
    }

private:
    static T& Self(Component* c) { return *static_cast<T*>(c); }

    template <class... A>
    static constexpr ArgKind ArgOf() {
        if constexpr (sizeof...(A) == 0)
            return ArgKind::None;
        else
            return (ValueTraits<BareArg<A>>::kind, ...);
    }

    template <class R, class A, class F>
    static Value Call1(const Value& arg, F&& f) {
        using Arg = BareArg<A>;
        Arg a{};
        if (!arg.IsMissing() && !ValueTraits<Arg>::From(arg, a)) return Value{};
        return Result<R>([&] { return f(a); });
    }

    template <class R, class F>
    static Value Result(F&& f) {
        if constexpr (std::is_void_v<R>) {
            f();
            return Value(true);
        } else if constexpr (std::is_pointer_v<R>) {
            using P = std::remove_pointer_t<R>;
            if constexpr (std::is_base_of_v<Component, P>)
                return Value(static_cast<Component*>(f()));
            else
                return Value(static_cast<SceneObject*>(f()));
        } else {
            return ValueTraits<R>::To(f());
        }
    }

    TypeInfo& info_;
};

}  // namespace kerbside

// In a class body: declares the reflected type of a component class.
#define KERBSIDE_TYPE(Class)                                \
public:                                                     \
    static const ::kerbside::TypeInfo& StaticType();        \
    const ::kerbside::TypeInfo& Type() const override {     \
        return StaticType();                                \
    }                                                       \
    static void Reflect(::kerbside::TypeBuilder<Class>& t); \
                                                            \
private:

// In the class's source file, followed by the body of Reflect, which lists fields and operations.
#define KERBSIDE_REFLECT(Class, Base)                                                            \
    const ::kerbside::TypeInfo& Class::StaticType() {                                            \
        static const ::kerbside::TypeInfo info =                                                 \
            ::kerbside::TypeBuilder<Class>::Build(#Class, &Base::StaticType(), &Class::Reflect); \
        return info;                                                                             \
    }                                                                                            \
    void Class::Reflect([[maybe_unused]] ::kerbside::TypeBuilder<Class>& t)
