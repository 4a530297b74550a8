#include "garage/color_picker_tester.h"

namespace kerbside {

KERBSIDE_REFLECT(ColorPickerTester, Behaviour) {
    KERBSIDE_FIELDS(selectedCarMat, picker, carDefaultColor, Color);
    KERBSIDE_OPS(SetNextCarMaterial, SetBackDefaultColor);
}

// TODO(garage): stubs until the paint lands.
void ColorPickerTester::Awake() {}
void ColorPickerTester::Start() {}
void ColorPickerTester::SetNextCarMaterial(Ref<Material> m) { selectedCarMat = m; }
void ColorPickerTester::SetBackDefaultColor() {}
void ColorPickerTester::OnColorChanged(kerbside::Color) {}

}  // namespace kerbside
