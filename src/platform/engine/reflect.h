#pragma once

#include <cmath>
#include <concepts>
#include <cstddef>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/engine_object.h"
#include "platform/engine/enum_range.h"
#include "platform/engine/type_info.h"
#include "platform/engine/value.h"

namespace kerbside {

class SceneObject;
class Material;
class Sequence;

// The first live component on an object that matches, or null.
Component* FirstComponentOn(SceneObject& object, bool (*matches)(Component&));

// A text's blank-separated words, each a text Value: the list a script gives an operation of
// several arguments.
ValueList SplitWords(std::string_view text);
// The whole word as a number, or nothing.
std::optional<double> ParseNumberWord(std::string_view word);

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

// An enumeration declares its values next to it with KERBSIDE_ENUM_RANGE.
template <class E>
concept HasEnumRange = requires(E e) {
    { KerbsideEnumRange(e) } -> std::same_as<EnumRange>;
};

template <class M>
struct ValueTraits<M, std::enable_if_t<std::is_enum_v<M>>> {
    static_assert(HasEnumRange<M>, "a reflected enumeration needs KERBSIDE_ENUM_RANGE next to it");
    static constexpr ArgKind kind = ArgKind::Int;
    static Value To(M v) { return int64_t(v); }
    // A number that is none of the values is refused, as an int field refuses one it cannot hold.
    static bool From(const Value& v, M& out) {
        if (!v.IsNumber()) return false;
        constexpr EnumRange range = KerbsideEnumRange(M{});
        double d = v.Number();
        if (d != std::trunc(d) || d < double(range.first) || d > double(range.last)) return false;
        return out = M(int64_t(d)), true;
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

// What a field that scenes write refers to, for wiring it by name.
template <class M>
struct SceneRefTraits {
    static constexpr SceneRef kind = SceneRef::None;
    static constexpr const TypeInfo& (*type)() = nullptr;
};

template <class U>
struct SceneRefTraits<Ref<U>> {
    static constexpr bool component = std::is_base_of_v<Component, U>;
    static constexpr SceneRef kind = std::is_same_v<U, SceneObject> ? SceneRef::Object
                                     : component                    ? SceneRef::Component
                                                                    : SceneRef::None;
    static const TypeInfo& Type() {
        if constexpr (component)
            return U::StaticType();
        else
            return Component::StaticType();
    }
    static constexpr const TypeInfo& (*type)() = component ? &Type : nullptr;
};

template <class U>
struct SceneRefTraits<std::vector<Ref<U>>> {
    static constexpr SceneRef one = SceneRefTraits<Ref<U>>::kind;
    static constexpr SceneRef kind = one == SceneRef::Object      ? SceneRef::ObjectList
                                     : one == SceneRef::Component ? SceneRef::ComponentList
                                                                  : SceneRef::None;
    static constexpr const TypeInfo& (*type)() = SceneRefTraits<Ref<U>>::type;
};

template <class A>
using BareArg = std::remove_cvref_t<A>;

// A class's own members and those it inherits.
template <class B, class T>
concept BaseOf = std::is_base_of_v<B, T>;

template <class F>
concept MemberFunction = std::is_member_function_pointer_v<F>;

// Fills a TypeInfo from a class's Reflect function. Field and operation names are the game's own.
//
// Most members are listed by their name alone with the KERBSIDE_FIELDS family below. The calls here
// take the reflected name apart from the member, for the few that cannot be named after it: an
// operation run through a template instance (the advert notifications), a property named apart
// from its getter, a static that resets to something other than its type's default. Members of T's
// base classes are taken as T's own. An overloaded member function has no single address, so the
// lists refuse it: pick one with a cast, t.Op("Name", static_cast<void (C::*)(int)>(&C::Name)).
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

    template <class M, BaseOf<T> B>
    TypeBuilder& Field(std::string name, M B::*member) {
        FieldInfo f{std::move(name), false, ValueTraits<M>::kind,
                    [member](Component* self) { return ValueTraits<M>::To(Self(self).*member); },
                    [member](Component* self, const Value& v) {
                        return ValueTraits<M>::From(v, Self(self).*member);
                    }};
        f.sceneRef = SceneRefTraits<M>::kind;
        f.refType = SceneRefTraits<M>::type;
        info_.fields.push_back(std::move(f));
        return *this;
    }

    template <class M, BaseOf<T> B>
    TypeBuilder& ReadOnly(std::string name, M B::*member) {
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

    // A computed property: the lambdas read and write it as Values.
    TypeBuilder& Property(std::string name, ArgKind kind, std::function<Value(T&)> get,
                          std::function<bool(T&, const Value&)> set = {}) {
        FieldInfo f{std::move(name), false, kind, [get](Component* self) { return get(Self(self)); }, {}};
        if (set) f.set = [set](Component* self, const Value& v) { return set(Self(self), v); };
        info_.fields.push_back(std::move(f));
        return *this;
    }

    // A property over a getter and, unless read-only, a setter: t.Property("fill", &Image::Fill,
    // &Image::SetFill). The getter's type gives the kind and the conversion; a setter that
    // returns bool says whether it took the value.
    template <MemberFunction Get, class Set = std::nullptr_t>
    TypeBuilder& Property(std::string name, Get get, Set set = nullptr) {
        using V = std::remove_cvref_t<std::invoke_result_t<Get, T&>>;
        FieldInfo f{std::move(name),
                    false,
                    ValueTraits<V>::kind,
                    [get](Component* self) { return ValueTraits<V>::To(std::invoke(get, Self(self))); },
                    {}};
        if constexpr (!std::is_null_pointer_v<Set>) {
            static_assert(std::is_member_function_pointer_v<Set>, "a property's setter is a member function");
            f.set = [set](Component* self, const Value& v) {
                V value{};
                if (!ValueTraits<V>::From(v, value)) return false;
                if constexpr (std::is_same_v<std::invoke_result_t<Set, T&, V&&>, bool>) {
                    return std::invoke(set, Self(self), std::move(value));
                } else {
                    std::invoke(set, Self(self), std::move(value));
                    return true;
                }
            };
        }
        info_.fields.push_back(std::move(f));
        return *this;
    }

    template <BaseOf<T> B, class R, class... A>
    TypeBuilder& Op(std::string name, R (B::*fn)(A...)) {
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

    // An operation of several arguments, reached with one list of them in order: a ValueList, or
    // a text of blank-separated words as a script writes it. A list of another length, or an
    // item that does not fit its argument, is refused.
    template <BaseOf<T> B, class R, class... A>
    TypeBuilder& OpList(std::string name, R (B::*fn)(A...)) {
        info_.operations.push_back(
            {std::move(name), false, ArgKind::Other, false, [fn](Component* self, const Value& arg) -> Value {
                 ValueList words;
                 const ValueList* list = arg.List();
                 if (!list) {
                     auto text = arg.As<std::string>();
                     if (!text) return Value{};
                     words = SplitWords(*text);
                     list = &words;
                 }
                 if (list->size() != sizeof...(A)) return Value{};
                 std::tuple<BareArg<A>...> args;
                 bool fits = [&]<size_t... I>(std::index_sequence<I...>) {
                     return (ListItem((*list)[I], std::get<I>(args)) && ...);
                 }
                 (std::index_sequence_for<A...>{});
                 if (!fits) return Value{};
                 T& t = Self(self);
                 return Result<R>(
                     [&] { return std::apply([&](auto&... a) { return (t.*fn)(a...); }, args); });
             }});
        return *this;
    }

    // A timed sequence that the behaviour starts by its name.
    template <BaseOf<T> B, class S>
    TypeBuilder& Routine(std::string name, S (B::*fn)()) {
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

    // One item of an operation's list; a number may come as a script's word.
    template <class M>
    static bool ListItem(const Value& v, M& out) {
        if (ValueTraits<M>::From(v, out)) return true;
        if constexpr (std::is_arithmetic_v<M>) {
            if (auto text = v.As<std::string>()) {
                if (auto number = ParseNumberWord(*text)) return ValueTraits<M>::From(Value(*number), out);
            }
        }
        return false;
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

// In a class body: declares the reflected type of a component class, and ReflectSelf, the class
// that the member lists below name their members in.
#define KERBSIDE_TYPE(Class)                                \
public:                                                     \
    static const ::kerbside::TypeInfo& StaticType();        \
    const ::kerbside::TypeInfo& Type() const override {     \
        return StaticType();                                \
    }                                                       \
    static void Reflect(::kerbside::TypeBuilder<Class>& t); \
                                                            \
private:                                                    \
    using ReflectSelf = Class;

// In the class's source file, followed by the body of Reflect, which lists fields and operations.
#define KERBSIDE_REFLECT(Class, Base)                                                            \
    const ::kerbside::TypeInfo& Class::StaticType() {                                            \
        static const ::kerbside::TypeInfo info =                                                 \
            ::kerbside::TypeBuilder<Class>::Build(#Class, &Base::StaticType(), &Class::Reflect); \
        return info;                                                                             \
    }                                                                                            \
    void Class::Reflect([[maybe_unused]] ::kerbside::TypeBuilder<Class>& t)

// Member lists for the body of KERBSIDE_REFLECT, each member named once and reflected under that
// name, private ones too (Reflect is a member):
//   KERBSIDE_FIELDS(text, color, fontSize);  fields scripts read and write
//   KERBSIDE_READONLY(speed, engineRPM);     fields scripts only read
//   KERBSIDE_STATICS(IsAdWatch, IsHomeAd);   static fields; a reset gives them their type's
//                                            default (false, 0, empty), else use t.Static
//   KERBSIDE_OPS(Click, Play, Instance);     member or static functions of at most one argument
//   KERBSIDE_ROUTINES(Blink);                functions that make a Sequence
// Up to 64 members a list.
#define KERBSIDE_FIELDS(...) t KERBSIDE_PP_FOR_EACH(KERBSIDE_PP_FIELD, __VA_ARGS__)
#define KERBSIDE_READONLY(...) t KERBSIDE_PP_FOR_EACH(KERBSIDE_PP_READONLY, __VA_ARGS__)
#define KERBSIDE_STATICS(...) t KERBSIDE_PP_FOR_EACH(KERBSIDE_PP_STATIC, __VA_ARGS__)
#define KERBSIDE_OPS(...) t KERBSIDE_PP_FOR_EACH(KERBSIDE_PP_OP, __VA_ARGS__)
#define KERBSIDE_ROUTINES(...) t KERBSIDE_PP_FOR_EACH(KERBSIDE_PP_ROUTINE, __VA_ARGS__)

#define KERBSIDE_PP_FIELD(member) .Field(#member, &ReflectSelf::member)
#define KERBSIDE_PP_READONLY(member) .ReadOnly(#member, &ReflectSelf::member)
#define KERBSIDE_PP_STATIC(member) .Static(#member, &ReflectSelf::member)
#define KERBSIDE_PP_OP(member) .Op(#member, &ReflectSelf::member)
#define KERBSIDE_PP_ROUTINE(member) .Routine(#member, &ReflectSelf::member)

// KERBSIDE_PP_FOR_EACH(m, a, b, c) gives m(a) m(b) m(c). Each argument takes one more rescan of the
// preprocessor; the nested expansions give enough for 64.
#define KERBSIDE_PP_FOR_EACH(macro, ...) \
    __VA_OPT__(KERBSIDE_PP_EXPAND(KERBSIDE_PP_FOR_EACH_STEP(macro, __VA_ARGS__)))
#define KERBSIDE_PP_FOR_EACH_STEP(macro, first, ...) \
    macro(first) __VA_OPT__(KERBSIDE_PP_FOR_EACH_AGAIN KERBSIDE_PP_PARENS(macro, __VA_ARGS__))
#define KERBSIDE_PP_FOR_EACH_AGAIN() KERBSIDE_PP_FOR_EACH_STEP
#define KERBSIDE_PP_PARENS ()
#define KERBSIDE_PP_EXPAND(...) \
    KERBSIDE_PP_EXPAND3(KERBSIDE_PP_EXPAND3(KERBSIDE_PP_EXPAND3(KERBSIDE_PP_EXPAND3(__VA_ARGS__))))
#define KERBSIDE_PP_EXPAND3(...) \
    KERBSIDE_PP_EXPAND2(KERBSIDE_PP_EXPAND2(KERBSIDE_PP_EXPAND2(KERBSIDE_PP_EXPAND2(__VA_ARGS__))))
#define KERBSIDE_PP_EXPAND2(...) \
    KERBSIDE_PP_EXPAND1(KERBSIDE_PP_EXPAND1(KERBSIDE_PP_EXPAND1(KERBSIDE_PP_EXPAND1(__VA_ARGS__))))
#define KERBSIDE_PP_EXPAND1(...) __VA_ARGS__
