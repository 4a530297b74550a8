/*
 * Gives the UI components their reflected fields and turns presses and edits into calls. A
 * notifying setter stores the new value, then runs a copy of its handler list, so handlers see the
 * new state and may change the list without disturbing the loop. Slider, Toggle and Dropdown stay
 * silent when the value is unchanged, while InputField notifies on every finished edit. A button
 * calls its data bindings before its code handlers.
 */
#include "platform/engine/ui_components.h"

#include "platform/engine/engine.h"
#include "platform/engine/scene_object.h"

namespace kerbside {

KERBSIDE_REFLECT(RectLayout, Component) {
    KERBSIDE_FIELDS(anchorX, anchorY, offsetX, offsetY, width, height);
}

KERBSIDE_REFLECT(Text, Component) {
    KERBSIDE_FIELDS(enabled, text, color, fontSize);
}

KERBSIDE_REFLECT(Image, Component) {
    KERBSIDE_FIELDS(enabled, color, sprite);
    t.Property("fill", &Image::Fill, &Image::SetFill);
}

KERBSIDE_REFLECT(Button, Component) {
    KERBSIDE_FIELDS(enabled, interactable);
    // What each press calls, for the inspector and scripts.
    t.Property("bindings", ArgKind::Other, [](Button& b) {
        ValueList described;
        for (const auto& binding : b.bindings) described.push_back(binding.Describe());
        return Value(std::move(described));
    });
    KERBSIDE_OPS(Click);
}

Button& Button::Bind(Component& target, std::string operation, Value argument) {
    bindings.push_back({&target, std::move(operation), std::move(argument)});
    return *this;
}

// The result says whether the press was taken, not whether the bindings worked: a failed one is
// logged and the rest still run.
bool Button::Click() {
    if (!enabled || !interactable || IsDestroyed() || !Owner().ActiveInHierarchy()) return false;
    // A binding or handler may destroy this button (a scene load), so run copies.
    auto bound = bindings;
    auto handlers = onClick;
    // Name and engine are fetched up front too, because a failure may be logged after this button
    // is gone.
    const std::string name = Owner().Name();
    Engine& engine = GetEngine();
    for (const auto& binding : bound) {
        std::string why;
        if (!binding.Invoke(why)) engine.GetLog().Write("Button \"" + name + "\" is " + why);
    }
    for (auto& handler : handlers) handler();
    return true;
}

KERBSIDE_REFLECT(Slider, Component) {
    KERBSIDE_FIELDS(enabled, minValue, maxValue, interactable);
    t.Property("value", &Slider::GetValue, &Slider::SetValue);
}

void Slider::SetValue(float value) {
    // Clamped before comparing: with a range of 0 to 1 and value_ at 1, setting 1.5 gives 1 again
    // and calls nothing.
    float clamped = Clamp(value, minValue, maxValue);
    if (clamped == value_) return;
    value_ = clamped;
    auto handlers = onValueChanged;
    // value_ is read anew for each handler, so if one sets the slider again, the later ones get
    // the newest value.
    for (auto& handler : handlers) handler(value_);
}

KERBSIDE_REFLECT(Toggle, Component) {
    KERBSIDE_FIELDS(enabled, interactable);
    t.Property("isOn", &Toggle::IsOn, &Toggle::SetIsOn);
}

void Toggle::SetIsOn(bool on) {
    if (on == isOn_) return;
    isOn_ = on;
    auto handlers = onValueChanged;
    for (auto& handler : handlers) handler(isOn_);
}

KERBSIDE_REFLECT(InputField, Component) {
    KERBSIDE_FIELDS(enabled, interactable);
    // Set from a script as the player would type it: the edit handlers run.
    t.Property("text", &InputField::GetText, &InputField::EndEdit);
}

void InputField::EndEdit(std::string text) {
    text_ = std::move(text);
    auto handlers = onEndEdit;
    for (auto& handler : handlers) handler(text_);
}

KERBSIDE_REFLECT(Dropdown, Component) {
    KERBSIDE_FIELDS(enabled, interactable, options);
    t.Property("value", &Dropdown::GetValue, &Dropdown::SetValue);
}

void Dropdown::SetValue(int value) {
    if (value == value_) return;
    value_ = value;
    auto handlers = onValueChanged;
    for (auto& handler : handlers) handler(value_);
}

}  // namespace kerbside
