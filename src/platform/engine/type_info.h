#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/value.h"

namespace kerbside {

class Component;
struct TypeInfo;

// What a field or operation takes and gives, for parsing script arguments.
enum class ArgKind { None, Bool, Int, Float, Text, Color, Vec3, Other };

// What a field refers to in its scene, for wiring it by name (scene_wiring.h): one object, one
// component, or a list of either. Materials, textures and all other fields are None.
enum class SceneRef { None, Object, Component, ObjectList, ComponentList };

struct FieldInfo {
    std::string name;
    bool isStatic = false;
    ArgKind kind = ArgKind::Other;
    std::function<Value(Component* self)> get;
    // Empty for read-only fields; returns false when the value does not fit the field.
    std::function<bool(Component* self, const Value& value)> set;
    SceneRef sceneRef = SceneRef::None;
    // The class a Component or ComponentList reference holds.
    const TypeInfo& (*refType)() = nullptr;
};

struct OperationInfo {
    std::string name;
    bool isStatic = false;
    ArgKind arg = ArgKind::None;
    // A timed sequence started by name; invoking it starts a run.
    bool isRoutine = false;
    // Gives Value::Missing when the argument does not fit.
    std::function<Value(Component* self, const Value& arg)> invoke;
};

// The reflected shape of a component class: its fields, operations and static state.
struct TypeInfo {
    std::string name;
    const TypeInfo* base = nullptr;
    std::vector<FieldInfo> fields;
    std::vector<OperationInfo> operations;
    // Put the class's static state back as a new process has it.
    std::vector<std::function<void()>> resets;

    const FieldInfo* FindField(std::string_view field) const;
    const OperationInfo* FindOperation(std::string_view operation) const;
    bool IsA(const TypeInfo& other) const;
};

// Every reflected class by name. Types are added once, at start-up, by explicit registration.
class TypeRegistry {
public:
    static void Add(const TypeInfo& type);
    static const TypeInfo* Find(std::string_view name);
    static const std::vector<const TypeInfo*>& All();
    // All static state of the game, as a new process would have it.
    static void ResetStatics();
};

}  // namespace kerbside
