#pragma once

#include <string>
#include <unordered_set>

#include "platform/vehicle/drive_input.h"

namespace kerbside {

// A game controller's driving controls, axes already scaled: stick -1..1, triggers 0..1.
struct PadControls {
    float stickX = 0;
    float throttleTrigger = 0;
    float brakeTrigger = 0;
    bool handbrakeButton = false;
};

// The on-screen controls held this frame.
struct TouchPedals {
    bool throttle = false;
    bool brake = false;
    bool left = false;
    bool right = false;
    bool operator==(const TouchPedals&) const = default;
};

// Keys, a pad and the touch pedals into one DriveInput: W/Up and the right trigger give throttle;
// S/Down and the left trigger brake (and reverse from standstill); A/D, Left/Right, the left stick
// and the steering buttons steer; Space and the pad's south button pull the handbrake. Each control
// takes the strongest of its sources.
class DriveInputMapper {
public:
    // Stick travel ignored around the centre, where worn sticks rest.
    static constexpr float kStickDeadZone = 0.15f;

    static DriveInput Map(const std::unordered_set<std::string>& keysHeld, const PadControls& pad,
                          const TouchPedals& pedals);
    // The stick past the dead zone, rescaled so that full travel is still 1.
    static float StickPastDeadZone(float axis);
};

}  // namespace kerbside
