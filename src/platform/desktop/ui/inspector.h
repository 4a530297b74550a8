#pragma once

#include <string>

#include "platform/desktop/ui/ui_component_drawer.h"
#include "platform/engine/engine_object.h"

namespace kerbside {

class Engine;
class SceneObject;
class Component;
struct FieldInfo;

// The F1 overlay: the loaded objects as a tree (name, tag, active flag) and, for the selected one,
// every component's reflected fields, editable where the field can be set; parameterless
// operations as buttons; the global time scale. Edits run between frames like every UI change.
class Inspector {
public:
    void Draw(Engine& engine, const UiLayout& layout, UiActions& actions);
    bool visible = false;

private:
    void DrawObjectTree(SceneObject& object, UiActions& actions);
    void DrawComponent(Component& component, UiActions& actions);
    void DrawField(Component& component, const FieldInfo& field, UiActions& actions);

    Ref<SceneObject> selected_;
    // A text field being typed in, by component and field, and its text so far.
    std::string editKey_, editText_;
};

}  // namespace kerbside
