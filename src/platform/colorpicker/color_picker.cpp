#include "platform/colorpicker/color_picker.h"

#include <cmath>

namespace kerbside {

KERBSIDE_REFLECT(ColorPicker, Component) {
    KERBSIDE_FIELDS(interactable);
    t.Property("color", &ColorPicker::CurrentColor, &ColorPicker::SetColor);
    t.Property("hue", ArgKind::Float, [](ColorPicker& p) { return Value(p.CurrentHsv().h); });
    t.Property("saturation", ArgKind::Float, [](ColorPicker& p) { return Value(p.CurrentHsv().s); });
    t.Property("value", ArgKind::Float, [](ColorPicker& p) { return Value(p.CurrentHsv().v); });
    KERBSIDE_OPS(SetColor);
}

void ColorPicker::SetColor(Color color) {
    SetColorWithoutNotify(color);
    Notify();
}

void ColorPicker::SetHsv(HsvColor hsv) {
    hsv_ = {hsv.h - std::floor(hsv.h), Clamp01(hsv.s), Clamp01(hsv.v)};
    rgb_ = hsv_.ToRgb(rgb_.a);
    Notify();
}

void ColorPicker::SetColorWithoutNotify(Color color) {
    rgb_ = color;
    HsvColor hsv = HsvColor::FromRgb(color);
    // A grey or black has no hue of its own: keep the picker's, so its marker does not jump to red.
    if (hsv.s <= 0 || hsv.v <= 0) hsv.h = hsv_.h;
    if (hsv.v <= 0) hsv.s = hsv_.s;
    hsv_ = hsv;
}

void ColorPicker::Notify() {
    // A handler may remove this picker's object, so run a copy.
    auto handlers = onColorChanged;
    for (auto& handler : handlers) handler(rgb_);
}

}  // namespace kerbside
