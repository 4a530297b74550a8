#include "world/flicker_light.h"

namespace kerbside {

KERBSIDE_REFLECT(FlickerLight, Behaviour) {
    KERBSIDE_FIELDS(lampSpeed, intens_Speed, minIntens, maxIntens, loopEnd, range_Speed, minRange, maxRange,
                    col_Main, col_Speed, col_Blend1, col_Blend2, refCol, intens, randomIntens, range, randomRange,
                    lamp);
    KERBSIDE_ROUTINES(Timer);
}

// TODO(world): stubs until the flicker lands.
void FlickerLight::Start() {}
void FlickerLight::LateUpdate() {}
Sequence FlickerLight::Timer() { co_return; }
void FlickerLight::Draw() {}

}  // namespace kerbside
