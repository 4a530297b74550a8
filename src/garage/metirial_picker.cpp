#include "garage/metirial_picker.h"

namespace kerbside {

KERBSIDE_REFLECT(MetirialPicker, Behaviour) {
    KERBSIDE_FIELDS(carMat, ColorValue, colorApplied, r, g, b, colorValue);
}

// TODO(garage): stubs until the paint lands.
void MetirialPicker::Start() {}
std::string ColorToHex(Color) { return "FFFFFFFF"; }
bool ColorFromHex(const std::string&, Color&) { return false; }

}  // namespace kerbside
