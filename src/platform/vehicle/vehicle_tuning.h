#pragma once

#include <array>
#include <string_view>

#include "platform/engine/enum_range.h"
#include "platform/engine/math.h"

namespace kerbside {

class PrefsStore;

enum class Drivetrain { FrontWheel = 0, RearWheel = 1, AllWheel = 2, Biased = 3 };
KERBSIDE_ENUM_RANGE(Drivetrain, FrontWheel, Biased);

// One wheel's tuning. Wheels are ordered front-left, front-right, rear-left, rear-right.
struct WheelSetup {
    float camber = 0;                 // degrees, negative: top leans in
    float suspensionDistance = 0.2f;  // metres of travel
    float springForce = 40000;        // N/m
    float springDamper = 2500;        // N s/m
    float suspensionTarget = 0.5f;  // 0 fully extended .. 1 fully compressed, under the car's weight at rest
    bool operator==(const WheelSetup&) const = default;
};

// Everything the garage tunes on a car, as one value: what the package saves and loads per car, and
// the template a reset goes back to. The car controller is one of these.
struct VehicleTuning {
    // Read and raised directly by game code (upgrades).
    float maxspeed = 220;       // km/h
    float brakeTorque = 2000;   // N m
    float engineTorque = 2000;  // N m

    std::array<WheelSetup, 4> wheels{};
    Drivetrain drivetrain = Drivetrain::RearWheel;
    float gearShiftingThreshold = 0.75f;  // share of the revs at which the automatic gearbox shifts up
    float clutchInertia = 0.25f;          // how slowly the revs follow the wheels
    bool tcs = true, abs = true, esp = true, steeringHelper = true;
    float steeringHelperStrength = 0.1f;
    bool counterSteering = true, steerAngleSensitivityAdjuster = true;
    bool useNOS = false, useTurbo = false, useExhaustFlame = false, useRevLimiter = true;
    bool useClutchMarginAtFirstGear = true;
    Color tyreSmokeColor{1, 1, 1, 1};
    Color headlightColor{1, 1, 0.9f, 1};
    int wheelModel = 0;  // entry of the registry's changeable wheels

    // Writes every value under `prefix` (the car's "Vehicle.<name>." keys).
    void Save(PrefsStore& store, std::string_view prefix) const;
    // Reads what Save wrote under `prefix`; false, and nothing changed, when nothing was saved there.
    bool Load(const PrefsStore& store, std::string_view prefix);

    bool operator==(const VehicleTuning&) const = default;
};

}  // namespace kerbside
