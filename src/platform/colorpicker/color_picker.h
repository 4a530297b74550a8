#pragma once

#include <functional>
#include <vector>

#include "platform/colorpicker/hsv_color.h"
#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/engine/reflect.h"

namespace kerbside {

// A hue, saturation and value picker control of the UI: the desktop draws it in its rect and
// writes each pick through SetHsv; the garage, tests and scripts set a colour with SetColor.
class ColorPicker : public Component {
    KERBSIDE_TYPE(ColorPicker)
public:
    bool interactable = true;
    std::vector<std::function<void(Color)>> onColorChanged;

    Color CurrentColor() const { return rgb_; }
    HsvColor CurrentHsv() const { return hsv_; }

    // A pick tells the handlers even when the colour is the one shown, as a player's click does.
    void SetColor(Color color);
    void SetHsv(HsvColor hsv);
    void SetColorWithoutNotify(Color color);

private:
    void Notify();

    Color rgb_{1, 1, 1, 1};
    HsvColor hsv_{0, 0, 1};
};

}  // namespace kerbside
