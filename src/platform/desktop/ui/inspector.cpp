/*
 * Draws the inspector window from the live scene and queues its edits as closures in the caller's
 * action list, so the scene is not changed by them while its trees and lists are being walked.
 * Clicks in the object tree set the selection, which the component pane below reads in the same
 * frame. Each component's reflected type is followed through its bases, and the type held by a
 * field's value picks the widget. Closures on objects and components hold a Ref and test it when
 * they run, because the target may be gone by then.
 */
#include "platform/desktop/ui/inspector.h"

#include <imgui.h>
#include <imgui_stdlib.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/desktop/ui/ui_metrics.h"
#include "platform/engine/engine.h"
#include "platform/engine/render_components.h"

namespace kerbside {

namespace {
using namespace ui_metrics;

// As tells whether the value holds that type; the pointer inside may still be null, hence the
// second test that gives "none".
std::string Describe(const Value& v) {
    if (auto o = v.As<SceneObject*>()) return *o ? (*o)->Name() : "none";
    if (auto c = v.As<Component*>()) return *c ? (*c)->Type().name + " on " + (*c)->Owner().Name() : "none";
    if (auto m = v.As<Material*>()) return *m ? "material " + (*m)->name : "none";
    return v.ToString();
}

// A deferred write of one field; the component may be gone by then.
std::function<void()> WriteLater(Component& component, const FieldInfo& field, Value value) {
    // The setter and the flag are copied, so the closure does not lean on the FieldInfo. A static
    // field belongs to no instance, so its write goes ahead even when the component is gone.
    return [target = Ref<Component>(&component), set = field.set, isStatic = field.isStatic, value] {
        if (target || isStatic) set(target.Get(), value);
    };
}
}  // namespace

void Inspector::Draw(Engine& engine, const UiLayout& layout, UiActions& actions) {
    if (!visible) return;
    const float s = layout.Scale();
    ImGui::SetNextWindowPos(ImVec2(kInspectorMargin * s, kInspectorMargin * s), ImGuiCond_FirstUseEver);
    ImGui::SetNextWindowSize(ImVec2(kInspectorWidth * s, kInspectorHeight * s), ImGuiCond_FirstUseEver);
    // ImGui wants End even when Begin returns false for a collapsed window. Begin also clears
    // visible when the close button is pressed.
    if (!ImGui::Begin("Inspector (F1)", &visible)) {
        ImGui::End();
        return;
    }
    ImGui::Text("scene %d \"%s\"  frame %llu", engine.ActiveSceneIndex(), engine.ActiveSceneName().c_str(),
                static_cast<unsigned long long>(engine.Time().frameCount));
    float timeScale = float(engine.Time().timeScale);
    // The logarithmic slider leaves room for fine steps at slow speeds. It edits a local copy, and
    // the action holds the engine by reference, so it has to run while the engine still exists.
    if (ImGui::SliderFloat("time scale", &timeScale, kSmallestTimeScale, kLargestTimeScale, "%.6g",
                           ImGuiSliderFlags_Logarithmic))
        actions.push_back([&engine, timeScale] { engine.Time().timeScale = double(timeScale); });
    ImGui::Separator();

    const float treeHeight = ImGui::GetContentRegionAvail().y * 0.45f;
    ImGui::BeginChild("objects", ImVec2(0, treeHeight), true);
    const auto& roots = engine.Roots();
    for (size_t i = 0; i < roots.size(); ++i)
        if (!roots[i]->IsDestroyed()) DrawObjectTree(*roots[i], actions);
    ImGui::EndChild();

    ImGui::BeginChild("components");
    if (SceneObject* object = selected_.Get()) {
        ImGui::Text("%s  [%s]%s", object->Name().c_str(), object->Tag().c_str(),
                    object->ActiveInHierarchy() ? "" : "  (inactive)");
        Vec3 p = object->Position();
        ImGui::Text("position %.2f %.2f %.2f", double(p.x), double(p.y), double(p.z));
        const auto& components = object->Components();
        for (size_t i = 0; i < components.size(); ++i)
            if (!components[i]->IsDestroyed()) DrawComponent(*components[i], actions);
    } else {
        ImGui::TextDisabled("select an object above");
    }
    ImGui::EndChild();
    ImGui::End();
}

void Inspector::DrawObjectTree(SceneObject& object, UiActions& actions) {
    // Object names can repeat, so the address is what keeps the fixed "##active" and "##node"
    // labels apart.
    ImGui::PushID(&object);
    bool active = object.ActiveSelf();
    // The box shows the object's own flag, while the text colour below follows the whole
    // hierarchy: a ticked object under an inactive parent is still greyed.
    if (ImGui::Checkbox("##active", &active))
        actions.push_back([target = Ref<SceneObject>(&object), active] {
            if (target) target->SetActive(active);
        });
    ImGui::SameLine();
    const auto& children = object.Children();
    ImGuiTreeNodeFlags flags = ImGuiTreeNodeFlags_OpenOnArrow | ImGuiTreeNodeFlags_SpanAvailWidth;
    if (children.empty()) flags |= ImGuiTreeNodeFlags_Leaf;
    if (selected_.Get() == &object) flags |= ImGuiTreeNodeFlags_Selected;
    // The pop below repeats this test, so the answer must not change in between. It holds because
    // the checkbox only queues its change.
    if (!object.ActiveInHierarchy())
        ImGui::PushStyleColor(ImGuiCol_Text, ImGui::GetStyleColorVec4(ImGuiCol_TextDisabled));
    bool open = ImGui::TreeNodeEx("##node", flags, "%s  [%s]", object.Name().c_str(), object.Tag().c_str());
    if (!object.ActiveInHierarchy()) ImGui::PopStyleColor();
    // A click on the arrow opens or closes the node and leaves the selection alone.
    if (ImGui::IsItemClicked() && !ImGui::IsItemToggledOpen()) selected_ = &object;
    if (open) {
        for (size_t i = 0; i < children.size(); ++i)
            if (!children[i]->IsDestroyed()) DrawObjectTree(*children[i], actions);
        // TreeNodeEx pushes a level only when it returns true, so the pop belongs inside this
        // branch.
        ImGui::TreePop();
    }
    ImGui::PopID();
}

void Inspector::DrawComponent(Component& component, UiActions& actions) {
    ImGui::PushID(&component);
    const TypeInfo& type = component.Type();
    if (ImGui::CollapsingHeader(type.name.c_str(), ImGuiTreeNodeFlags_DefaultOpen)) {
        // The class's own fields first, then each base's.
        for (const TypeInfo* t = &type; t; t = t->base)
            for (const auto& field : t->fields) DrawField(component, field, actions);
        for (const TypeInfo* t = &type; t; t = t->base)
            for (const auto& op : t->operations) {
                // A button has no argument to offer and passes an empty Value, so operations that
                // take one are left out.
                if (op.arg != ArgKind::None) continue;
                if (ImGui::SmallButton(op.name.c_str()))
                    actions.push_back([target = Ref<Component>(&component), invoke = op.invoke] {
                        if (target) invoke(target.Get(), Value{});
                    });
                ImGui::SameLine();
            }
        // Ends the row of buttons, since the last SameLine would otherwise pull the next item up
        // beside them.
        ImGui::NewLine();
    }
    ImGui::PopID();
}

void Inspector::DrawField(Component& component, const FieldInfo& field, UiActions& actions) {
    if (!field.get) return;
    ImGui::PushID(field.name.c_str());
    const Value value = field.get(&component);
    const bool writable = bool(field.set);
    const std::string label = field.isStatic ? field.name + " (static)" : field.name;
    ImGui::BeginDisabled(!writable);
    if (auto b = value.As<bool>()) {
        bool v = *b;
        if (ImGui::Checkbox(label.c_str(), &v)) actions.push_back(WriteLater(component, field, v));
    } else if (auto i = value.As<int64_t>()) {
        int64_t v = *i;
        if (ImGui::DragScalar(label.c_str(), ImGuiDataType_S64, &v, 0.2f))
            actions.push_back(WriteLater(component, field, v));
    } else if (auto d = value.As<double>()) {
        // The double is narrowed to a float for the widget. Only an actual drag writes it back, so
        // looking at a field costs it no precision.
        float v = float(*d);
        // One hundredth of the value per pixel, with a floor so that zero can still be dragged: 50
        // moves by 0.5 a pixel, 0 by 0.001.
        const float speed = std::max(0.001f, std::abs(v) * 0.01f);
        if (ImGui::DragFloat(label.c_str(), &v, speed, 0, 0, "%.4g"))
            actions.push_back(WriteLater(component, field, double(v)));
    } else if (auto text = value.As<std::string>()) {
        char key[64];
        std::snprintf(key, sizeof key, "%p/%s", static_cast<void*>(&component), field.name.c_str());
        // The component keeps its old text until the queued write runs, so a field being edited
        // shows the buffer carried over from earlier frames.
        std::string v = editKey_ == key ? editText_ : *text;
        ImGui::InputText(label.c_str(), &v);
        if (ImGui::IsItemActive()) {
            editKey_ = key;
            editText_ = v;
        }
        // Text is written once, when editing ends with a change, whereas the drag and colour
        // widgets queue a write on every change.
        if (ImGui::IsItemDeactivatedAfterEdit()) {
            editKey_.clear();
            actions.push_back(WriteLater(component, field, v));
        }
    } else if (auto c = value.As<Color>()) {
        float v[4] = {c->r, c->g, c->b, c->a};
        if (ImGui::ColorEdit4(label.c_str(), v, ImGuiColorEditFlags_AlphaBar))
            actions.push_back(WriteLater(component, field, Color{v[0], v[1], v[2], v[3]}));
    } else if (auto p = value.As<Vec3>()) {
        float v[3] = {p->x, p->y, p->z};
        if (ImGui::DragFloat3(label.c_str(), v, 0.05f))
            actions.push_back(WriteLater(component, field, Vec3{v[0], v[1], v[2]}));
    } else if (const ValueList* list = value.List()) {
        // List elements are shown as text only, even when the field itself has a setter.
        if (ImGui::TreeNode(label.c_str(), "%s [%zu]", label.c_str(), list->size())) {
            for (size_t n = 0; n < list->size(); ++n) ImGui::BulletText("%s", Describe((*list)[n]).c_str());
            ImGui::TreePop();
        }
    } else {
        ImGui::LabelText(label.c_str(), "%s", Describe(value).c_str());
    }
    ImGui::EndDisabled();
    ImGui::PopID();
}

}  // namespace kerbside
