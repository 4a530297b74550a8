#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/engine/type_info.h"
#include "platform/engine/value.h"

namespace kerbside {

class Engine;

// A value named by a script path, with a way to assign it when it can be assigned.
struct Resolved {
    Value value;
    ArgKind kind = ArgKind::Other;
    std::function<bool(const Value&)> set;
};

// Turns the paths and targets of scenario scripts into live values of the running game:
// `Class.Field`, `tag:NAME`, `name:NAME`, `type:Class`, `[i]`, `.child.NAME`, `.anim.NAME`,
// component properties and the engine values. Throws ScriptError for names that do not exist.
class PathResolver {
public:
    explicit PathResolver(Engine* engine) : engine_(engine) {}

    Resolved Resolve(std::string_view path) const;
    // The object or component a path ends on (a target, maybe with a path after it); missing when
    // a reference on the way is empty. Throws when the path ends on another kind of value.
    Value ResolveReference(std::string_view path) const;
    // The object of ResolveReference; null when a reference on the way is empty.
    SceneObject* ResolveObject(std::string_view path) const;
    // Objects in the loaded scenes matching a target, active or not.
    int Count(std::string_view target) const;
    // The live behaviour of a class: the first active one, else the first inactive one.
    Component* LiveBehaviour(const TypeInfo& type) const;

private:
    Engine& RequireEngine() const;
    // A bare `tag:`, `name:` or `type:` target; for `type:` also the behaviour it stands for.
    SceneObject* Target(std::string_view target, Component** behaviour) const;
    Resolved Head(std::string_view head, std::string_view next, size_t& consumed,
                  Component*& behaviour) const;
    // `behaviour`, when set, is asked for the property before the object's other components.
    Resolved Property(const Resolved& at, std::string_view name, std::string_view next, size_t& consumed,
                      Component* behaviour) const;
    Resolved ObjectProperty(SceneObject& object, std::string_view name, std::string_view next,
                            size_t& consumed, bool& found) const;

    Engine* engine_;
};

// Whether a word starts with a target: `tag:`, `name:`, `type:` or `button:`.
bool IsTarget(std::string_view word);

// Splits `Head.a[1].b` into segments, keeping index suffixes with their segment.
std::vector<std::string> SplitPath(std::string_view path);

}  // namespace kerbside
