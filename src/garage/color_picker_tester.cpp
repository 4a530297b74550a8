#include "garage/color_picker_tester.h"

#include "platform/engine/log.h"

namespace kerbside {

KERBSIDE_REFLECT(ColorPickerTester, Behaviour) {
    KERBSIDE_FIELDS(selectedCarMat, picker, carDefaultColor, Color);
    KERBSIDE_OPS(SetNextCarMaterial, SetBackDefaultColor);
}

void ColorPickerTester::Awake() {
    Color = carDefaultColor;
}

void ColorPickerTester::Start() {
    if (!picker) return;
    if (!subscribed_) {
        subscribed_ = true;
        // The picker can outlive this bridge: a destroyed bridge is not called.
        Ref<ColorPickerTester> self(this);
        picker->onColorChanged.push_back([self](kerbside::Color picked) {
            if (self) self->OnColorChanged(picked);
        });
    }
    // Opening on the car's colour is not a pick: it neither paints nor logs.
    picker->SetColorWithoutNotify(Color);
}

void ColorPickerTester::OnColorChanged(kerbside::Color picked) {
    Color = picked;
    if (selectedCarMat) selectedCarMat->mainColor = picked;
    GetLog().Write("asfafa");
}

void ColorPickerTester::SetNextCarMaterial(Ref<Material> m) {
    if (m) carDefaultColor = Color = m->mainColor;
    selectedCarMat = m;
}

void ColorPickerTester::SetBackDefaultColor() {
    if (selectedCarMat) selectedCarMat->mainColor = carDefaultColor;
}

}  // namespace kerbside
