#include "platform/engine/ui_components.h"

#include "platform/engine/engine.h"
#include "platform/engine/scene_object.h"

namespace kerbside {

KERBSIDE_REFLECT(RectLayout, Component) {
    t.Field("anchorX", &RectLayout::anchorX).Field("anchorY", &RectLayout::anchorY);
    t.Field("offsetX", &RectLayout::offsetX).Field("offsetY", &RectLayout::offsetY);
    t.Field("width", &RectLayout::width).Field("height", &RectLayout::height);
}

KERBSIDE_REFLECT(Text, Component) {
    t.Field("enabled", &Text::enabled);
    t.Field("text", &Text::text).Field("color", &Text::color).Field("fontSize", &Text::fontSize);
}

KERBSIDE_REFLECT(Image, Component) {
    t.Field("enabled", &Image::enabled);
    t.Field("color", &Image::color).Field("sprite", &Image::sprite);
    t.Property(
        "fill", ArgKind::Float, [](Image& i) { return Value(i.Fill()); },
        [](Image& i, const Value& v) {
            if (!v.IsNumber()) return false;
            i.SetFill(float(v.Number()));
            return true;
        });
}

KERBSIDE_REFLECT(Button, Component) {
    t.Field("enabled", &Button::enabled);
    t.Field("interactable", &Button::interactable).Field("shortcutKey", &Button::shortcutKey);
    // What each press calls, for the inspector and scripts.
    t.Property("bindings", ArgKind::Other, [](Button& b) {
        ValueList described;
        for (const auto& binding : b.bindings) described.push_back(binding.Describe());
        return Value(std::move(described));
    });
    t.Op("Click", &Button::Click);
}

Button& Button::Bind(Component& target, std::string operation, Value argument) {
    bindings.push_back({&target, std::move(operation), std::move(argument)});
    return *this;
}

bool Button::Click() {
    if (!enabled || !interactable || IsDestroyed() || !Owner().ActiveInHierarchy()) return false;
    // A binding or handler may destroy this button (a scene load), so run copies.
    auto bound = bindings;
    auto handlers = onClick;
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
    t.Field("minValue", &Slider::minValue).Field("maxValue", &Slider::maxValue);
    t.Field("enabled", &Slider::enabled);
    t.Field("interactable", &Slider::interactable);
    t.Property(
        "value", ArgKind::Float, [](Slider& s) { return Value(s.GetValue()); },
        [](Slider& s, const Value& v) {
            if (!v.IsNumber()) return false;
            s.SetValue(float(v.Number()));
            return true;
        });
}

void Slider::SetValue(float value) {
    float clamped = Clamp(value, minValue, maxValue);
    if (clamped == value_) return;
    value_ = clamped;
    auto handlers = onValueChanged;
    for (auto& handler : handlers) handler(value_);
}

KERBSIDE_REFLECT(Toggle, Component) {
    t.Field("enabled", &Toggle::enabled);
    t.Field("interactable", &Toggle::interactable);
    t.Property(
        "isOn", ArgKind::Bool, [](Toggle& g) { return Value(g.IsOn()); },
        [](Toggle& g, const Value& v) {
            bool on = false;
            if (!ValueTraits<bool>::From(v, on)) return false;
            g.SetIsOn(on);
            return true;
        });
}

void Toggle::SetIsOn(bool on) {
    if (on == isOn_) return;
    isOn_ = on;
    auto handlers = onValueChanged;
    for (auto& handler : handlers) handler(isOn_);
}

KERBSIDE_REFLECT(InputField, Component) {
    t.Field("enabled", &InputField::enabled);
    t.Field("interactable", &InputField::interactable);
    t.Property(
        "text", ArgKind::Text, [](InputField& f) { return Value(f.GetText()); },
        [](InputField& f, const Value& v) {
            std::string s;
            if (!ValueTraits<std::string>::From(v, s)) return false;
            f.EndEdit(std::move(s));
            return true;
        });
}

void InputField::EndEdit(std::string text) {
    text_ = std::move(text);
    auto handlers = onEndEdit;
    for (auto& handler : handlers) handler(text_);
}

KERBSIDE_REFLECT(Dropdown, Component) {
    t.Field("enabled", &Dropdown::enabled);
    t.Field("interactable", &Dropdown::interactable).Field("options", &Dropdown::options);
    t.Property(
        "value", ArgKind::Int, [](Dropdown& d) { return Value(d.GetValue()); },
        [](Dropdown& d, const Value& v) {
            if (!v.IsNumber()) return false;
            d.SetValue(int(v.Number()));
            return true;
        });
}

void Dropdown::SetValue(int value) {
    if (value == value_) return;
    value_ = value;
    auto handlers = onValueChanged;
    for (auto& handler : handlers) handler(value_);
}

}  // namespace kerbside
