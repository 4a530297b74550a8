/*
 * Collects a behaviour's empty, settable reference fields up through its base classes, gathers the
 * objects bearing their names in a single pass over the scene, then binds field by field. Each
 * field's setter decides whether what was found fits; the reason for a refusal is worked out only
 * afterwards and becomes the logged text. An empty text stands for success.
 */
#include "platform/engine/scene_wiring.h"

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "platform/engine/engine.h"

namespace kerbside {

namespace {

// A list counts as empty only when it has no elements, so one holding null entries is left alone.
// A value that is no list, object or component counts as empty too.
bool IsEmpty(const FieldInfo& field, Component& self) {
    const Value value = field.get(&self);
    if (const ValueList* list = value.List()) return list->empty();
    if (auto object = value.As<SceneObject*>()) return *object == nullptr;
    if (auto component = value.As<Component*>()) return *component == nullptr;
    return true;
}

bool Has(const SceneObject& object, const TypeInfo& type) {
    for (const auto& component : object.Components())
        if (!component->IsDestroyed() && component->Type().IsA(type)) return true;
    return false;
}

// Binds the field to the one object of its name among `named`; what kept it from that, or empty.
std::string Bind(const FieldInfo& field, Component& self, const std::vector<SceneObject*>& named,
                 const std::string& scene) {
    const std::string inScene = "scene \"" + scene + "\"";
    if (named.empty()) return inScene + " has no object \"" + field.name + "\"";
    if (named.size() > 1)
        return inScene + " has " + std::to_string(named.size()) + " objects named \"" + field.name + "\"";
    SceneObject& object = *named.front();
    const std::string quoted = "\"" + field.name + "\"";
    const bool list = field.sceneRef == SceneRef::ObjectList || field.sceneRef == SceneRef::ComponentList;
    if (!list) {
        // The object itself is handed over even for a component field; when the setter turns it
        // down, the message puts that down to a missing component.
        if (field.set(&self, Value(&object))) return {};
        return quoted + " in " + inScene + " has no " + field.refType().name;
    }
    ValueList children;
    for (const auto& child : object.Children())
        if (!child->IsDestroyed()) children.emplace_back(child.get());
    if (children.empty()) return quoted + " in " + inScene + " has no children";
    if (field.set(&self, Value(std::move(children)))) return {};
    // `children` has been moved from, so the search for the first child lacking the component goes
    // through the object again.
    const TypeInfo& type = field.refType();
    for (const auto& child : object.Children())
        if (!child->IsDestroyed() && !Has(*child, type))
            return "\"" + child->Name() + "\" under " + quoted + " in " + inScene + " has no " + type.name;
    return quoted + " in " + inScene + " does not fit";
}

}  // namespace

int BindByName(Component& behaviour, Engine& scene, std::initializer_list<std::string_view> leftEmpty) {
    // The fields to bind, and the objects carrying their names, found in one walk of the scene.
    std::vector<const FieldInfo*> wanted;
    std::map<std::string_view, std::vector<SceneObject*>> named;
    for (const TypeInfo* type = &behaviour.Type(); type; type = type->base)
        for (const FieldInfo& field : type->fields) {
            if (field.sceneRef == SceneRef::None || !field.set || !IsEmpty(field, behaviour)) continue;
            if (std::find(leftEmpty.begin(), leftEmpty.end(), field.name) != leftEmpty.end()) continue;
            wanted.push_back(&field);
            // Indexing makes an empty entry, so the walk below collects wanted names alone, and a
            // name that no object carries ends as an empty list, which Bind reports.
            named[field.name];
        }
    if (wanted.empty()) return 0;
    scene.ForEachObject([&](SceneObject& object) {
        if (auto found = named.find(object.Name()); found != named.end()) found->second.push_back(&object);
    });

    int unwired = 0;
    for (const FieldInfo* field : wanted) {
        const std::string problem = Bind(*field, behaviour, named[field->name], scene.ActiveSceneName());
        if (problem.empty()) continue;
        scene.GetLog().Write(behaviour.Type().name + "." + field->name + " is not wired: " + problem);
        ++unwired;
    }
    return unwired;
}

}  // namespace kerbside
