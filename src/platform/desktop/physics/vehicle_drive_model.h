#pragma once

namespace kerbside {

class CarController;

// What the car's engine, gearbox, brakes and steering ask of its wheels in one substep.
struct DriveRequest {
    float driveForce = 0;  // N along the car's forward axis over the driven wheels; negative in reverse
    float brakeForce = 0;  // N over all four wheels, from the pedal (or the hold while the game has control)
    float resistanceForce = 0;  // N over all four wheels: rolling resistance and engine braking
    float steerAngle = 0;       // radians at the front wheels, positive to the right
    bool handbrake = false;
    bool braking = false;  // the brakes are on, so no wheel drives
};

// How the car moves in the substep, as the physics measured it.
struct DriveSituation {
    float forwardSpeed = 0;  // m/s along the car's forward axis
    float slipAngle = 0;     // radians between heading and motion, positive sliding right
    float dt = 0;
    bool automaticGear = true;
};

// The car's engine, gearbox, pedals and steering without any physics library: the revs, the gear
// and the forces follow from the car's values, its input and how it moves.
class VehicleDriveModel {
public:
    DriveRequest Step(const CarController& car, const DriveSituation& situation);
    // Once per frame: the manual gearbox takes the frame's shift requests.
    void TakeShiftRequests(const CarController& car, bool automaticGear);
    // A teleported car stands in first gear.
    void Reset();

    int Gear() const { return gear_; }
    float Rpm() const { return rpm_; }
    bool Reversing() const { return reversing_; }

private:
    float GearTopSpeedKmh(const CarController& car, int gear) const;
    void ShiftAutomatically(const CarController& car, float speedKmh, float drivePedal);

    int gear_ = 1;  // 0 neutral, -1 reverse
    float rpm_ = 0;
    float steer_ = 0;  // radians
    float shiftPause_ = 0;
    bool reversing_ = false;
};

}  // namespace kerbside
