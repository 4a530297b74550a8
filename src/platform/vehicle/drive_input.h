#pragma once

namespace kerbside {

// What the driver asks of the car this frame. Keys, pads, touch pedals, --autodrive and scripts
// all write one of these; the car only reads it.
struct DriveInput {
    float throttle = 0;  // 0..1
    float brake = 0;     // 0..1, also reverse when the car stands
    float steer = 0;     // -1 (left) .. 1 (right)
    bool handbrake = false;
    bool boost = false;  // nitro, when the car has it
    // Gear changes for the manual gearbox: set in the frame the key went down, one shift per frame.
    bool shiftUp = false, shiftDown = false;
};

}  // namespace kerbside
