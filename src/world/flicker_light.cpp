#include "world/flicker_light.h"

#include "platform/engine/engine.h"
#include "platform/engine/graphics_quality.h"

namespace kerbside {

KERBSIDE_REFLECT(FlickerLight, Behaviour) {
    KERBSIDE_FIELDS(lampSpeed, intens_Speed, minIntens, maxIntens, loopEnd, range_Speed, minRange, maxRange,
                    col_Main, col_Speed, col_Blend1, col_Blend2, refCol, intens, randomIntens, range,
                    randomRange, lamp);
    KERBSIDE_ROUTINES(Timer);
}

namespace {

// From a to b at the share t, eased in and out.
float SmoothStep(float a, float b, float t) {
    t = Clamp01(t);
    return a + (b - a) * (t * t * (3 - 2 * t));
}

Color Blend(Color a, Color b, float t) {
    return {Lerp(a.r, b.r, t), Lerp(a.g, b.g, t), Lerp(a.b, b.b, t), Lerp(a.a, b.a, t)};
}

}  // namespace

Light* FlickerLight::OwnLight() const {
    return lamp ? lamp->GetComponent<Light>() : nullptr;
}

void FlickerLight::Start() {
    lamp = &Owner();
    if (Light* light = OwnLight()) {
        intens = light->intensity;
        range = light->range;
        light->color = col_Main;
    }
    StartSequence(Timer());
}

Sequence FlickerLight::Timer() {
    Draw();
    co_await WaitSeconds{lampSpeed};
    Draw();
    co_await WaitSeconds{lampSpeed};
    loopEnd = true;
    Draw();
    co_await NextFrame{};
}

void FlickerLight::Draw() {
    Random& random = GetEngine().GetRandom();
    randomIntens = random.Range(minIntens, maxIntens);
    randomRange = random.Range(minRange, maxRange);
    refCol = Blend(col_Blend1, col_Blend2, random.Range(0.0f, 1.0f));
}

void FlickerLight::LateUpdate() {
    // A new timer each frame would only make this same draw, and while paused the timers would
    // pile up waiting on game time: draw here instead.
    // A low graphics level keeps the lamp as it burns now: no per-frame light changes to shade.
    if (const auto* quality = GetEngine().Services().Get<GraphicsQuality>();
        quality && !quality->Current().lampFlicker)
        return;
    if (loopEnd) Draw();
    const float dt = float(GetEngine().Time().deltaTime);
    intens = SmoothStep(intens, randomIntens, dt * intens_Speed);
    range = SmoothStep(range, randomRange, dt * range_Speed);
    col_Main = Blend(col_Main, refCol, dt * col_Speed);
    if (Light* light = OwnLight()) {
        light->intensity = intens;
        light->range = range;
        light->color = col_Main;
    }
}

}  // namespace kerbside
