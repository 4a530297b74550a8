/*
 * Derives each lamp's emission from its main colour in LateUpdate, after the frame's Update calls
 * may have switched it.
 */
#include "scenes/lamp_glow.h"

namespace kerbside {

KERBSIDE_REFLECT(LampGlow, Behaviour) {
    KERBSIDE_FIELDS(lamps, dark, glow);
}

void LampGlow::LateUpdate() {
    for (const Ref<Material>& ref : lamps) {
        Material* lamp = ref.Get();
        if (!lamp) continue;
        const Color c = lamp->mainColor;
        // An exact match, ignoring alpha, so `dark` must equal the unlit colour.
        const bool lit = c.r != dark.r || c.g != dark.g || c.b != dark.b;
        lamp->emission = lit ? Color{c.r * glow, c.g * glow, c.b * glow, 1} : Color{0, 0, 0, 1};
    }
}

}  // namespace kerbside
