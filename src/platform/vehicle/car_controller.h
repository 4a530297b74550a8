#pragma once

#include <array>
#include <string>

#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/engine/reflect.h"
#include "platform/vehicle/drive_input.h"

namespace kerbside {

enum class Drivetrain { FrontWheel = 0, RearWheel = 1, AllWheel = 2, Biased = 3 };

// One wheel's tuning. Wheels are ordered front-left, front-right, rear-left, rear-right.
struct WheelSetup {
    float camber = 0;               // degrees
    float suspensionDistance = 0.2f;  // metres of travel
    float springForce = 40000;      // N/m
    float springDamper = 2500;      // N s/m
    float suspensionTarget = 0.5f;  // 0..1 of travel at rest
};

// The vehicle package's car: the values that shape the driving, the tuning operations the garage
// calls, and the live state the desktop physics writes back. The headless driver moves nothing.
class CarController : public Component {
    KERBSIDE_TYPE(CarController)
public:
    static constexpr int kFrontLeft = 0, kFrontRight = 1, kRearLeft = 2, kRearRight = 3;

    // Read and raised directly by game code.
    float maxspeed = 220;       // km/h
    float brakeTorque = 2000;   // N m
    float engineTorque = 2000;  // N m

    void StartEngine() { engineRunning = true; }
    void KillEngine() { engineRunning = false; }
    bool engineRunning = true;
    // False while the game takes control away (mission board, boarding).
    bool canControl = true;
    DriveInput input;

    // Tuning.
    std::array<WheelSetup, 4> wheels{};
    Drivetrain drivetrain = Drivetrain::RearWheel;
    float gearShiftingThreshold = 0.75f;
    float clutchInertia = 0.25f;
    bool tcs = true, abs = true, esp = true, steeringHelper = true;
    float steeringHelperStrength = 0.1f;
    bool counterSteering = true, steerAngleSensitivityAdjuster = true;
    bool useNOS = false, useTurbo = false, useExhaustFlame = false, useRevLimiter = true;
    bool useClutchMarginAtFirstGear = true;
    Color tyreSmokeColor{1, 1, 1, 1};
    Color headlightColor{1, 1, 0.9f, 1};
    bool previewSmoke = false, previewExhaustFlame = false;
    int wheelModel = 0;
    bool customizationMode = false;
    float damage = 0;  // 0 intact .. 1 wrecked

    // The garage's customization operations.
    void SetFrontCambers(float degrees);
    void SetRearCambers(float degrees);
    void SetFrontSuspensionTargets(float target);
    void SetRearSuspensionTargets(float target);
    void SetAllSuspensionTargets(float target);
    void SetFrontSuspensionDistances(float distance);
    void SetRearSuspensionDistances(float distance);
    void SetFrontSuspensionsSpringForce(float force);
    void SetRearSuspensionsSpringForce(float force);
    void SetFrontSuspensionsSpringDamper(float damper);
    void SetRearSuspensionsSpringDamper(float damper);
    void SetGearShiftingThreshold(float threshold) { gearShiftingThreshold = threshold; }
    void SetClutchThreshold(float threshold) { clutchInertia = threshold; }
    void SetDrivetrain(Drivetrain mode) { drivetrain = mode; }
    void Repair() { damage = 0; }

    // Live state, written by the physics driver each step.
    float speed = 0;  // km/h, signed: negative in reverse
    float engineRPM = 0;
    int currentGear = 0;  // 0 neutral, -1 reverse
    static constexpr float kMaxEngineRPM = 7000;
};

}  // namespace kerbside
