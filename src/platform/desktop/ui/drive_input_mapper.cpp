/*
 * Merges held keys, pad axes and touch pedals into one DriveInput, with no state kept between
 * calls. Keys and pedals count as 0 or 1, so for throttle and brake the larger of them and the
 * clamped trigger wins. Steering instead lets keys and buttons override the stick.
 */
#include "platform/desktop/ui/drive_input_mapper.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

#include "platform/engine/math.h"

namespace kerbside {

namespace {
bool AnyHeld(const std::unordered_set<std::string>& keys, std::initializer_list<const char*> names) {
    return std::any_of(names.begin(), names.end(), [&](const char* n) { return keys.count(n) != 0; });
}
}  // namespace

float DriveInputMapper::StickPastDeadZone(float axis) {
    float magnitude = std::abs(axis);
    if (magnitude <= kStickDeadZone) return 0;
    // Measured from the edge of the dead zone, so the output starts at 0 without a jump: 0.575
    // gives (0.575 - 0.15) / 0.85 = 0.5, and -0.575 gives -0.5.
    return std::copysign(Clamp01((magnitude - kStickDeadZone) / (1 - kStickDeadZone)), axis);
}

DriveInput DriveInputMapper::Map(const std::unordered_set<std::string>& keys, const PadControls& pad,
                                 const TouchPedals& pedals) {
    DriveInput input;
    const float keyThrottle = AnyHeld(keys, {"W", "Up"}) || pedals.throttle ? 1.0f : 0.0f;
    const float keyBrake = AnyHeld(keys, {"S", "Down"}) || pedals.brake ? 1.0f : 0.0f;
    input.throttle = std::max(keyThrottle, Clamp01(pad.throttleTrigger));
    input.brake = std::max(keyBrake, Clamp01(pad.brakeTrigger));

    // Left and right held together cancel to 0, which hands steering back to the stick.
    const float digitalSteer = float(AnyHeld(keys, {"D", "Right"}) || pedals.right) -
                               float(AnyHeld(keys, {"A", "Left"}) || pedals.left);
    const float stick = StickPastDeadZone(pad.stickX);
    // A held steering key or button beats a stick resting off-centre.
    input.steer = digitalSteer != 0 ? digitalSteer : stick;

    input.handbrake = AnyHeld(keys, {"Space"}) || pad.handbrakeButton;
    // Nitro, for a car that has it fitted.
    input.boost = AnyHeld(keys, {"Left Shift", "Right Shift"});
    return input;
}

}  // namespace kerbside
