/*
 * Turns a script's dotted path into a value read from the running game, with a setter where the
 * value can be written. Resolve cuts the path at its dots, lets Head answer for the first segment
 * (a target, an engine value or a class field) and walks the rest with Property, applying index
 * suffixes through Index. Some names use up the segment after them, which the helpers report
 * through `consumed`. A missing value passes quietly down the rest of the path, while an unknown
 * name throws ScriptError. The engine pointer may be null; static fields can still be read then.
 */
#include "app/scenario/path_resolver.h"

#include <charconv>

#include "app/scenario/script.h"
#include "platform/engine/animator.h"
#include "platform/engine/engine.h"
#include "platform/engine/graphics_quality.h"
#include "platform/engine/render_components.h"
#include "platform/engine/ui_components.h"

namespace kerbside {

namespace {

std::string Quote(std::string_view s) {
    return std::string(s);
}

// Whether the object has a button bound to COMMAND, as `button:COMMAND` means.
bool HasButtonFor(SceneObject& object, std::string_view command) {
    auto* button = object.GetComponent<Button>();
    if (!button) return false;
    for (const auto& binding : button->bindings)
        if (binding.Answers(command)) return true;
    return false;
}

// Splits "Levels[2][0]" into "Levels" and the indices.
std::string_view SplitIndices(std::string_view segment, std::vector<int>& indices) {
    // For "Levels[2][0]" `open` is 6, so the base is "Levels"; the loop reads 2 from between
    // positions 6 and 8, then finds the next bracket and reads 0. With no bracket the whole
    // segment is the base and the loop is skipped.
    size_t open = segment.find('[');
    // The base is a view into `segment`, so the caller's string must outlive it.
    std::string_view base = segment.substr(0, open);
    while (open != std::string_view::npos) {
        size_t close = segment.find(']', open);
        if (close == std::string_view::npos) throw ScriptError("no ] in " + Quote(segment));
        int index = 0;
        auto sub = segment.substr(open + 1, close - open - 1);
        // from_chars stops at the first character it cannot use, so `ptr` must also reach the end:
        // [1x] parses as 1 but is refused. [] and a number too large for an int fail through `ec`,
        // and [-1] through the last test.
        auto [ptr, ec] = std::from_chars(sub.data(), sub.data() + sub.size(), index);
        if (ec != std::errc() || ptr != sub.data() + sub.size() || index < 0)
            throw ScriptError("bad index [" + std::string(sub) + "]");
        indices.push_back(index);
        open = segment.find('[', close);
    }
    return base;
}

// A missing list gives a missing entry, so a path through an empty reference stays missing;
// another value that is not a list is an error. `index` must not be negative, which SplitIndices
// has already checked.
Resolved Index(const Resolved& list, int index) {
    const ValueList* items = list.value.List();
    if (!items) {
        if (list.value.IsMissing()) return {};
        throw ScriptError("[" + std::to_string(index) + "] of a value that is not a list");
    }
    if (size_t(index) >= items->size())
        throw ScriptError("index " + std::to_string(index) + " is past the end (" +
                          std::to_string(items->size()) + " entries)");
    Resolved out{(*items)[size_t(index)], ArgKind::Other, {}};
    // One entry is assigned by writing the whole list back: the setter changes its own copy, taken
    // when the path was resolved, and hands it to the list's setter. With nested lists the calls
    // chain outwards, so setting Levels[2][0] rewrites row 2 and then Levels. If the outer setter
    // refuses, its false comes back.
    if (list.set) {
        // Copied because Resolve overwrites `list` with the result of this call.
        auto setList = list.set;
        ValueList copy = *items;
        out.set = [setList, copy, index](const Value& v) mutable {
            copy[size_t(index)] = v;
            return setList(Value(copy));
        };
    }
    return out;
}

// The value is read now, but the setter runs later and keeps the field by reference and the
// component as a plain pointer, so both must still exist when it is called. `self` is null for a
// static field. A field without a setter leaves `set` empty, which Assign reports as not
// assignable.
Resolved FromField(const FieldInfo& field, Component* self) {
    Resolved out{field.get(self), field.kind, {}};
    if (field.set) out.set = [&field, self](const Value& v) { return field.set(self, v); };
    return out;
}

// The first component on the object or below it whose type has the field.
const FieldInfo* FindComponentField(SceneObject& object, std::string_view name, Component*& owner) {
    // The search is depth first: the object's own components in order, then the whole subtree of
    // one child before the next child. Static fields are passed over, since they belong to the
    // class and not to one component. `owner` is written only when a field is found.
    for (const auto& c : object.Components()) {
        if (c->IsDestroyed()) continue;
        if (const FieldInfo* f = c->Type().FindField(name); f && !f->isStatic) {
            owner = c.get();
            return f;
        }
    }
    for (const auto& child : object.Children()) {
        if (child->IsDestroyed()) continue;
        if (const FieldInfo* f = FindComponentField(*child, name, owner)) return f;
    }
    return nullptr;
}

Animator* FindAnimator(SceneObject& object) {
    return object.GetComponentInChildren<Animator>(true);
}

}  // namespace

// Only the prefix is tested; a word such as "tag:" with nothing after it still counts as a target.
bool IsTarget(std::string_view word) {
    return word.starts_with("tag:") || word.starts_with("name:") || word.starts_with("type:") ||
           word.starts_with("button:");
}

// The loop runs while `start` is at most the size, so an empty path gives one empty segment and
// "A." gives "A" and "". Resolve relies on this to see an empty first segment and report an empty
// path.
std::vector<std::string> SplitPath(std::string_view path) {
    std::vector<std::string> segments;
    size_t start = 0;
    // A target's name runs to the first dot, as do all other segments.
    while (start <= path.size()) {
        size_t dot = path.find('.', start);
        if (dot == std::string_view::npos) dot = path.size();
        segments.emplace_back(path.substr(start, dot - start));
        start = dot + 1;
    }
    return segments;
}

Engine& PathResolver::RequireEngine() const {
    if (!engine_) throw ScriptError("no game is running (boot first)");
    return *engine_;
}

Component* PathResolver::LiveBehaviour(const TypeInfo& type) const {
    Engine& engine = RequireEngine();
    if (Component* c = engine.FindComponentOfType(type, false)) return c;
    return engine.FindComponentOfType(type, true);
}

// Expects a word that IsTarget accepts: what has none of the first three prefixes is read as
// `type:`. `behaviour` may be null, and is written only for a `type:` target.
SceneObject* PathResolver::Target(std::string_view target, Component** behaviour) const {
    if (target.starts_with("tag:")) return RequireEngine().FindWithTag(target.substr(4));
    if (target.starts_with("name:")) return RequireEngine().Find(target.substr(5));
    if (target.starts_with("button:")) {
        auto command = target.substr(7);
        // Only a button active in the hierarchy matches here, while Count also counts hidden ones.
        return RequireEngine().FindObject(
            [&](SceneObject& o) { return o.ActiveInHierarchy() && HasButtonFor(o, command); }, false);
    }
    auto name = target.substr(5);
    const TypeInfo* type = TypeRegistry::Find(name);
    if (!type) throw ScriptError("no class named " + std::string(name));
    // The behaviour `call` would use, so that a script acts on the one it calls.
    Component* c = LiveBehaviour(*type);
    if (behaviour) *behaviour = c;
    // A known class with no live component gives null, which Head turns into a missing value; only
    // an unknown class name throws.
    return c ? &c->Owner() : nullptr;
}

// A live object or component has an Object() and is returned as it is. What remains is either a
// null pointer, which becomes missing, or another kind of value such as a number, which throws.
Value PathResolver::ResolveReference(std::string_view path) const {
    Value v = Resolve(path).value;
    if (v.IsMissing() || v.Object()) return v;
    if (auto o = v.As<SceneObject*>(); o && !*o) return {};
    if (auto c = v.As<Component*>(); c && !*c) return {};
    throw ScriptError(std::string(path) + " does not name an object");
}

SceneObject* PathResolver::ResolveObject(std::string_view path) const {
    return ResolveReference(path).Object();
}

int PathResolver::Count(std::string_view target) const {
    Engine& engine = RequireEngine();
    // A target that goes on with a path names one object or none.
    if (target.find_first_of(".[") != std::string_view::npos) return ResolveObject(target) ? 1 : 0;
    int count = 0;
    if (target.starts_with("tag:") || target.starts_with("name:")) {
        // Both forms compare the whole text exactly, so the prefix length, 4 or 5, has to match
        // the prefix that was tested.
        bool byTag = target.starts_with("tag:");
        auto want = target.substr(byTag ? 4 : 5);
        engine.ForEachObject([&](SceneObject& o) { count += (byTag ? o.Tag() : o.Name()) == want; });
        return count;
    }
    if (target.starts_with("button:")) {
        auto command = target.substr(7);
        engine.ForEachObject([&](SceneObject& o) { count += HasButtonFor(o, command); });
        return count;
    }
    if (target.starts_with("type:")) {
        auto name = target.substr(5);
        const TypeInfo* type = TypeRegistry::Find(name);
        if (!type) throw ScriptError("no class named " + std::string(name));
        // The return leaves the lambda for this object only, so an object with two components of
        // the class is counted once. IsA is used rather than equality of types.
        engine.ForEachObject([&](SceneObject& o) {
            for (const auto& c : o.Components())
                if (!c->IsDestroyed() && c->Type().IsA(*type)) {
                    ++count;
                    return;
                }
        });
        return count;
    }
    // Reached by a word with no target prefix, dot or bracket. Resolve then throws, since a class
    // name without a field names no value.
    return ResolveObject(target) ? 1 : 0;
}

Resolved PathResolver::Resolve(std::string_view path) const {
    auto segments = SplitPath(path);
    if (segments.empty() || segments[0].empty()) throw ScriptError("empty path");
    size_t consumed = 0;
    std::vector<int> indices;
    std::string head(SplitIndices(segments[0], indices));
    std::string next = segments.size() > 1 ? segments[1] : std::string();
    std::vector<int> nextIndices;
    // Head looks the second segment up by name, so its index suffix has to come off first: for
    // Class.Levels[2] Head is asked for Levels, and entry 2 is taken afterwards. After a target
    // the segment is left whole, because the loop below splits it itself.
    if (!next.empty() && !IsTarget(head)) next = std::string(SplitIndices(next, nextIndices));
    // The behaviour a `type:` target names answers for its own fields first.
    Component* behaviour = nullptr;
    Resolved at = Head(head, next, consumed, behaviour);
    // The walk starts at segment 1 after a target, and at segment 2 when Head has already used the
    // field name.
    size_t i = 1 + consumed;
    if (consumed)
        for (int index : nextIndices) at = Index(at, index);
    for (int index : indices) at = Index(at, index);
    for (; i < segments.size(); ++i) {
        std::vector<int> segIndices;
        std::string_view name = SplitIndices(segments[i], segIndices);
        std::string_view following =
            i + 1 < segments.size() ? std::string_view(segments[i + 1]) : std::string_view();
        // `.child.NAME` and `.anim.NAME` take two segments. Property then sets `extra` to 1, which
        // moves the loop past NAME so that it is not looked up as a property itself.
        size_t extra = 0;
        // The behaviour is offered only to the first segment after the target, as further along
        // the path `at` may be a different object.
        at = Property(at, name, following, extra, i == 1 ? behaviour : nullptr);
        i += extra;
        for (int index : segIndices) at = Index(at, index);
    }
    return at;
}

// Targets are tried first, then the engine values, then class names. An engine word with an
// unknown second part, such as `time.foo`, falls through to the class lookup and normally fails
// there as an unknown class. `consumed` becomes 1 when `next` was used as a field name.
Resolved PathResolver::Head(std::string_view head, std::string_view next, size_t& consumed,
                            Component*& behaviour) const {
    consumed = 0;
    if (IsTarget(head)) {
        SceneObject* object = Target(head, &behaviour);
        return {object ? Value(object) : Value(), ArgKind::Other, {}};
    }

    // Engine values.
    if (head == "time" || head == "scene" || head == "audio" || head == "app" || head == "screen" ||
        head == "ambient" || head == "graphics") {
        // `get` is called at once, so it may capture locals by reference. `set` is kept in the
        // result after Head has returned, so the setters passed in hold a reference to the engine
        // itself and copies of the helpers. Passing nullptr leaves `set` empty and makes the value
        // read only.
        auto engineValue = [&](auto get, auto set, ArgKind kind) {
            consumed = 1;
            Resolved r{get(), kind, {}};
            if constexpr (!std::is_same_v<decltype(set), std::nullptr_t>) r.set = set;
            return r;
        };
        // The number is cast to the type of the variable it goes into, so a whole-number variable
        // drops the fraction: 59.9 is stored as 59. A value that is not a number leaves the
        // variable alone and returns false, which Assign reports as not fitting.
        auto num = [](const Value& v, auto& out) {
            if (!v.IsNumber()) return false;
            out = static_cast<std::remove_reference_t<decltype(out)>>(v.Number());
            return true;
        };
        // Takes a bool and nothing else; a number is refused even if it is 0 or 1. The comma
        // expression assigns first and then returns true.
        auto flag = [](const Value& v, bool& out) {
            if (auto b = v.As<bool>()) return out = *b, true;
            return false;
        };
        if (head == "time" && next == "scale") {
            Engine& e = RequireEngine();
            return engineValue([&] { return Value(e.Time().timeScale); },
                               [&e, num](const Value& v) { return num(v, e.Time().timeScale); },
                               ArgKind::Float);
        }
        if (head == "scene" && next == "index") {
            Engine& e = RequireEngine();
            return engineValue([&] { return Value(e.ActiveSceneIndex()); }, nullptr, ArgKind::Int);
        }
        if (head == "scene" && next == "name") {
            Engine& e = RequireEngine();
            return engineValue([&] { return Value(e.ActiveSceneName()); }, nullptr, ArgKind::Text);
        }
        if (head == "audio" && next == "paused") {
            Engine& e = RequireEngine();
            return engineValue([&] { return Value(e.App().audioPaused); },
                               [&e, flag](const Value& v) { return flag(v, e.App().audioPaused); },
                               ArgKind::Bool);
        }
        if (head == "app" && next == "quit") {
            Engine& e = RequireEngine();
            return engineValue([&] { return Value(e.App().quitRequested); }, nullptr, ArgKind::Bool);
        }
        if (head == "app" && next == "targetFrameRate") {
            Engine& e = RequireEngine();
            return engineValue([&] { return Value(e.App().targetFrameRate); },
                               [&e, num](const Value& v) { return num(v, e.App().targetFrameRate); },
                               ArgKind::Int);
        }
        // What the player's settings put in force: read only, the settings panel changes them.
        if (head == "app") {
            Engine& e = RequireEngine();
            const Application& app = e.App();
            if (next == "effectsVolume")
                return engineValue([&] { return Value(app.effectsVolume); }, nullptr, ArgKind::Float);
            if (next == "windowWidth")
                return engineValue([&] { return Value(app.display.width); }, nullptr, ArgKind::Int);
            if (next == "windowHeight")
                return engineValue([&] { return Value(app.display.height); }, nullptr, ArgKind::Int);
            if (next == "fullscreen")
                return engineValue([&] { return Value(app.display.fullscreen); }, nullptr, ArgKind::Bool);
            if (next == "controlsScale")
                return engineValue([&] { return Value(app.controlsScale); }, nullptr, ArgKind::Float);
            if (next == "pedalsOnLeft")
                return engineValue([&] { return Value(app.pedalsOnLeft); }, nullptr, ArgKind::Bool);
        }
        if (head == "graphics" && (next == "mode" || next == "level")) {
            const auto* quality = RequireEngine().Services().Get<GraphicsQuality>();
            if (!quality) throw ScriptError("the engine has no graphics quality");
            // Made into a string of its own here, because the lambda below captures it by value
            // and the two sources differ only in this line.
            const std::string text(next == "mode" ? GraphicsQuality::ModeName(quality->GetMode())
                                                  : QualityPreset::Name(quality->Current().level));
            return engineValue([text] { return Value(text); }, nullptr, ArgKind::Text);
        }
        if (head == "screen" && next == "sleepTimeout") {
            Engine& e = RequireEngine();
            return engineValue([&] { return Value(e.App().sleepTimeout); },
                               [&e, num](const Value& v) { return num(v, e.App().sleepTimeout); },
                               ArgKind::Int);
        }
        if (head == "ambient" && next == "intensity") {
            Engine& e = RequireEngine();
            return engineValue([&] { return Value(e.Render().ambientIntensity); },
                               [&e, num](const Value& v) { return num(v, e.Render().ambientIntensity); },
                               ArgKind::Float);
        }
    }

    const TypeInfo* type = TypeRegistry::Find(head);
    if (!type) throw ScriptError("no class named " + std::string(head));
    if (next.empty()) throw ScriptError("a field of " + std::string(head) + " is missing");
    const FieldInfo* field = type->FindField(next);
    if (!field) throw ScriptError(std::string(head) + " has no field " + std::string(next));
    consumed = 1;
    // Needs no engine, so a script can read a static field before it boots a game.
    if (field->isStatic) return FromField(*field, nullptr);
    // Reads from the same component that `call` would act on. Unlike a `type:` target, a class
    // with no live component is an error here, not a missing value.
    Component* live = LiveBehaviour(*type);
    if (!live) throw ScriptError("no live " + std::string(head) + " in the loaded scenes");
    return FromField(*field, live);
}

// `found` tells a name this method does not know from a property whose value is missing. Only when
// it comes back false does Property go on to component fields or throw.
Resolved PathResolver::ObjectProperty(SceneObject& object, std::string_view name, std::string_view next,
                                      size_t& consumed, bool& found) const {
    found = true;
    SceneObject* o = &object;
    // The setters run after this method has returned, when the object may be gone, so they hold a
    // Ref and return false once it is empty.
    Ref<SceneObject> ref(o);
    if (name == "active")
        return {Value(o->ActiveSelf()), ArgKind::Bool, [ref](const Value& v) {
                    auto b = v.As<bool>();
                    if (!b || !ref) return false;
                    ref->SetActive(*b);
                    return true;
                }};
    if (name == "activeInHierarchy") return {Value(o->ActiveInHierarchy()), ArgKind::Bool, {}};
    if (name == "name") return {Value(o->Name()), ArgKind::Text, {}};
    if (name == "tag") return {Value(o->Tag()), ArgKind::Text, {}};
    if (name == "position")
        return {Value(o->Position()), ArgKind::Vec3, [ref](const Value& v) {
                    Vec3 p;
                    if (!ref || !ValueTraits<Vec3>::From(v, p)) return false;
                    ref->SetPosition(p);
                    return true;
                }};
    if (name == "child") {
        if (next.empty()) throw ScriptError(".child needs a name");
        // The name after `.child` is used up even if the lookup fails. A child that does not exist
        // throws, so a misspelt name does not pass as missing.
        consumed = 1;
        SceneObject* child = o->FindChild(next);
        if (!child) throw ScriptError(o->Name() + " has no child named " + std::string(next));
        return {Value(child), ArgKind::Other, {}};
    }
    if (name == "anim") {
        if (next.empty()) throw ScriptError(".anim needs a flag name");
        consumed = 1;
        Animator* animator = FindAnimator(*o);
        if (!animator) throw ScriptError(o->Name() + " has no animator");
        Ref<Animator> anim(animator);
        // `next` views a string that lives only as long as the Resolve call, so the setter needs
        // its own copy of the flag's name.
        std::string flagName(next);
        return {Value(animator->GetBool(next)), ArgKind::Bool, [anim, flagName](const Value& v) {
                    auto b = v.As<bool>();
                    if (!b || !anim) return false;
                    anim->SetBool(flagName, *b);
                    return true;
                }};
    }
    found = false;
    return {};
}

Resolved PathResolver::Property(const Resolved& at, std::string_view name, std::string_view next,
                                size_t& consumed, Component* behaviour) const {
    consumed = 0;
    // An empty reference ends the lookup without an error, whatever names follow it, so a script
    // can expect the whole path to be missing. Null component and object pointers are treated the
    // same way below.
    if (at.value.IsMissing()) return {};
    if (auto c = at.value.As<Component*>(); c && !*c) return {};
    if (auto o = at.value.As<SceneObject*>(); o && !*o) return {};

    if (auto m = at.value.As<Material*>()) {
        Material* material = *m;
        if (!material) return {};
        // The colour setter writes straight through the material pointer, so the material must
        // still exist when it is called.
        if (name == "color")
            return {Value(material->mainColor), ArgKind::Color,
                    [material](const Value& v) { return ValueTraits<Color>::From(v, material->mainColor); }};
        if (name == "name") return {Value(material->name), ArgKind::Text, {}};
        throw ScriptError("a material has no property " + std::string(name));
    }

    // A component answers with its own properties and its object's, never another component's.
    if (auto c = at.value.As<Component*>()) {
        Component* component = *c;
        // For a component its own fields win over the object's properties: a field called `name`
        // hides the object's name. For an object, further down, the order is the other way round.
        if (const FieldInfo* f = component->Type().FindField(name); f && !f->isStatic)
            return FromField(*f, component);
        bool found = false;
        Resolved r = ObjectProperty(component->Owner(), name, next, consumed, found);
        if (found) return r;
        throw ScriptError(component->Type().name + " has no property " + std::string(name));
    }

    // The lookup goes from the object's own properties to the behaviour named by a `type:` target,
    // then to the first component on or below the object that has the field. Without the middle
    // step another component with a field of the same name could answer first.
    if (SceneObject* object = at.value.Object()) {
        bool found = false;
        Resolved r = ObjectProperty(*object, name, next, consumed, found);
        if (found) return r;
        if (behaviour)
            if (const FieldInfo* f = behaviour->Type().FindField(name); f && !f->isStatic)
                return FromField(*f, behaviour);
        Component* owner = nullptr;
        if (const FieldInfo* f = FindComponentField(*object, name, owner)) return FromField(*f, owner);
        throw ScriptError("nothing on " + object->Name() + " has a property " + std::string(name));
    }
    throw ScriptError("." + std::string(name) + " of a value that is not an object");
}

}  // namespace kerbside
