/*
 * Turns the pedals, the steering input and the measured motion of a car into the forces and wheel
 * angle for one substep. Step settles reverse first, then the gear, then the revs, and works out
 * the drive force from those; brakes and steering follow. Gear, revs, steering angle, shift pause
 * and the reverse flag carry over between calls, so each car needs its own model. Manual shifts
 * enter through TakeShiftRequests and take effect in the next Step.
 */
#include "platform/desktop/physics/vehicle_drive_model.h"

#include <algorithm>
#include <cmath>

#include "platform/desktop/physics/physics_tuning.h"
#include "platform/vehicle/car_controller.h"

namespace kerbside {

using namespace physics_tuning;

namespace {
constexpr int kTopGear = int(kGearTopSpeed.size());
constexpr float kMsToKmh = 3.6f;
// Counter-steering starts past the slip angle of ordinary cornering (radians).
constexpr float kCounterSteerSlip = 0.1f;
}  // namespace

float VehicleDriveModel::GearTopSpeedKmh(const CarController& car, int gear) const {
    if (gear < 0) return kReverseMaxKmh;
    if (gear == 0) return 0;
    // The floor of 1 keeps a forward gear's top speed above zero. With maxspeed 200, third gear
    // ends at 200 * 0.56 = 112 km/h.
    return std::max(car.maxspeed, 1.0f) * kGearTopSpeed[size_t(std::min(gear, kTopGear) - 1)];
}

// Shifting down waits for a lower speed than shifting up, so the gearbox does not hunt between two
// gears. With maxspeed 200 and a threshold of 0.8, first gear tops out at 48 km/h: second comes in
// at 38.4 and first returns below 30.72. Downshifts also happen while coasting.
void VehicleDriveModel::ShiftAutomatically(const CarController& car, float speedKmh, float drivePedal) {
    if (shiftPause_ > 0) return;
    const float threshold = Clamp(car.gearShiftingThreshold, 0.3f, 0.98f);
    if (gear_ < kTopGear && drivePedal > 0 && speedKmh >= threshold * GearTopSpeedKmh(car, gear_)) {
        ++gear_;
        shiftPause_ = kShiftPause;
    } else if (gear_ > 1 && speedKmh < threshold * kDownshiftShare * GearTopSpeedKmh(car, gear_ - 1)) {
        --gear_;
        shiftPause_ = kShiftPause;
    }
}

// The input is read but not cleared, so calling this in every substep would repeat one request.
void VehicleDriveModel::TakeShiftRequests(const CarController& car, bool automaticGear) {
    if (automaticGear || !car.engineRunning || reversing_ || !car.canControl || car.customizationMode) return;
    if (car.input.shiftUp && gear_ < kTopGear) ++gear_;
    if (car.input.shiftDown && gear_ > 1) --gear_;
}

void VehicleDriveModel::Reset() {
    gear_ = 1;
    steer_ = 0;
    shiftPause_ = 0;
    reversing_ = false;
}

DriveRequest VehicleDriveModel::Step(const CarController& car, const DriveSituation& s) {
    DriveRequest out;
    const bool control = car.canControl && !car.customizationMode;
    const DriveInput in = control ? car.input : DriveInput{};
    const float throttle = Clamp01(in.throttle), brake = Clamp01(in.brake), steer = Clamp(in.steer, -1, 1);
    const float speedKmh = s.forwardSpeed * kMsToKmh;
    const float absKmh = std::fabs(speedKmh);
    shiftPause_ = std::max(0.0f, shiftPause_ - s.dt);

    // Brake at a standstill means reverse; throttle near a standstill ends it.
    if (!car.engineRunning)
        reversing_ = false;
    else if (!reversing_ && brake > 0 && throttle == 0 && speedKmh < kReverseEngageKmh)
        reversing_ = true;
    else if (reversing_ && throttle > 0 && speedKmh > -kReverseEngageKmh)
        reversing_ = false;
    // The pedals swap roles in reverse: at -10 km/h the throttle brakes, and once the car is
    // slower than 2 km/h it ends reverse and drives forward.
    const float drivePedal = reversing_ ? brake : throttle;
    const float brakePedal = reversing_ ? throttle : brake;

    if (!car.engineRunning) {
        gear_ = 0;
    } else if (reversing_) {
        gear_ = -1;
    } else {
        // Coming out of neutral or reverse must land in first, as the force table below is indexed
        // with gear_ - 1.
        if (gear_ <= 0) gear_ = 1;
        if (s.automaticGear) ShiftAutomatically(car, absKmh, drivePedal);
    }

    // Revs follow the wheels through the gear, slower with more clutch inertia.
    const float top = GearTopSpeedKmh(car, gear_);
    const float revShare = top > 0 ? absKmh / top : 0;
    float targetRpm = 0;
    if (car.engineRunning) {
        float share = std::min(revShare, 1.0f);
        if (gear_ < 0 || (gear_ == 1 && car.useClutchMarginAtFirstGear))
            share = std::max(share, drivePedal * kClutchMarginRevs);
        targetRpm = CarController::kIdleEngineRPM +
                    (CarController::kMaxEngineRPM - CarController::kIdleEngineRPM) * share;
    }
    const float response = std::max(kRpmResponse * Clamp(car.clutchInertia, 0.05f, 1.0f), 0.02f);
    // The cap at 1 stops a long step from overshooting. With full clutch inertia and a step of
    // 1/120 s, the revs close about 1.4% of the gap.
    rpm_ += (targetRpm - rpm_) * std::min(1.0f, s.dt / response);

    if (car.engineRunning && gear_ != 0 && drivePedal > 0) {
        const float limit = reversing_ ? kReverseMaxKmh : car.maxspeed;
        const float fade = Clamp01((limit - absKmh) / kTopSpeedFadeKmh);
        float rev = 1;
        // Past the gear's top speed the limiter cuts the drive at once; without it, 5% over still
        // leaves half.
        if (revShare >= 1) rev = car.useRevLimiter ? 0 : Clamp01(1 - (revShare - 1) / kOverRevFade);
        const float gearForce = reversing_ ? kGearForce[0] * kReverseForce : kGearForce[size_t(gear_ - 1)];
        const float revs = Clamp01((rpm_ - CarController::kIdleEngineRPM) /
                                   (CarController::kMaxEngineRPM - CarController::kIdleEngineRPM));
        const float turbo = car.useTurbo ? 1 + kTurboBoost * revs : 1;
        const float nitro = car.useNOS && in.boost ? kNitroBoost : 1;
        out.driveForce =
            drivePedal * car.engineTorque * kDriveForcePerTorque * gearForce * turbo * nitro * fade * rev;
        if (reversing_) out.driveForce = -out.driveForce;
    }

    out.brakeForce = brakePedal * std::max(car.brakeTorque, 0.0f) * kBrakeForcePerTorque;
    if (!control) out.brakeForce = std::max(out.brakeForce, kHoldBrakeForce);
    out.braking = out.brakeForce > 0;
    out.resistanceForce = kRollingResistance;
    if (car.engineRunning && gear_ != 0 && drivePedal == 0) out.resistanceForce += kEngineBraking;
    out.handbrake = in.handbrake;

    // Less lock at speed; against a slide, the wheels turn towards where the car goes.
    const float keep = Lerp(1, car.steerAngleSensitivityAdjuster ? kHighSpeedSteer : kHighSpeedSteerPlain,
                            absKmh / kSteerFadeKmh);
    const float maxAngle = kMaxSteerDegrees * kDegToRad;
    float target = steer * maxAngle * keep;
    // Just the slip beyond the threshold counts, so the correction grows from zero without a jump:
    // a slip of 0.3 adds 0.6 * 0.2 = 0.12 rad.
    if (car.counterSteering && s.forwardSpeed > kAssistMinSpeed && std::fabs(s.slipAngle) > kCounterSteerSlip)
        target += kCounterSteerGain * (s.slipAngle - std::copysign(kCounterSteerSlip, s.slipAngle));
    target = Clamp(target, -maxAngle, maxAngle);
    // A target on the other side counts as returning too, so the wheels come back through straight
    // at the faster rate.
    const bool returning = std::fabs(target) < std::fabs(steer_) || target * steer_ < 0;
    const float rate = (returning ? kSteerReturnDegrees : kSteerRateDegrees) * kDegToRad * s.dt;
    steer_ += Clamp(target - steer_, -rate, rate);
    out.steerAngle = steer_;
    return out;
}

}  // namespace kerbside
