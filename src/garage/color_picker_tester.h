#pragma once

#include "platform/colorpicker/color_picker.h"
#include "platform/engine/behaviour.h"
#include "platform/engine/render_components.h"

namespace kerbside {

// Connects the colour screen's picker to the car's paint: each pick previews on the car, the
// colour the car had at hand-over is what closing without buying restores, and the menu's buy
// command takes the chosen colour from here.
class ColorPickerTester : public Behaviour {
    KERBSIDE_TYPE(ColorPickerTester)
public:
    Ref<Material> selectedCarMat;
    Ref<ColorPicker> picker;
    kerbside::Color carDefaultColor{1, 1, 1, 1};
    // The colour chosen now (named as the scene knows it; the type is kerbside::Color).
    kerbside::Color Color{1, 1, 1, 1};

    // The material to paint from now on; its colour becomes the restore and the chosen colour.
    void SetNextCarMaterial(Ref<Material> selectedCarMat);
    void SetBackDefaultColor();

protected:
    void Awake() override;
    void Start() override;

private:
    void OnColorChanged(kerbside::Color picked);
    bool subscribed_ = false;
};

}  // namespace kerbside
