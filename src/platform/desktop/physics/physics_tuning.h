#pragma once

#include <array>

// Every number that shapes the desktop physics and the feel of the car, in one place.
namespace kerbside::physics_tuning {

// World.
constexpr float kGravity = 9.81f;
constexpr double kFixedStep = 1.0 / 120.0;  // fast cars tunnel through kerbs at 60 Hz
constexpr int kMaxSubsteps = 8;             // a slow frame drops time instead of spiralling
// A transform further than this from what physics last wrote was moved by game code: a teleport.
constexpr float kTeleportDistance = 1e-3f;
constexpr float kTeleportAngleCos = 0.99999f;  // |dot| of the two rotations
// Two bodies touch when a manifold point is this close; apart this many substeps ends a touch, so
// a scraping car reports one contact, not one per bounce.
constexpr float kTouchDistance = 0.01f;
constexpr int kTouchEndSubsteps = 30;
constexpr float kDefaultFriction = 0.6f;

// Car body.
constexpr float kMinCarMass = 50;        // lighter RigidBody masses are unset ones (default 1)
constexpr float kDefaultCarMass = 1200;  // kg
// Centre of mass as a share of the chassis height from its bottom: low, so kerbs do not roll it.
constexpr float kCarCenterOfMassHeight = 0.1f;
constexpr float kCarAirDrag = 0.35f;    // N per (m/s)^2
constexpr float kCarDownforce = 0.25f;  // N per (m/s)^2, keeps it planted at speed
constexpr float kCarAngularDamping = 0.1f;
// Default wheels when the car has no wheel objects.
constexpr float kDefaultWheelRadius = 0.35f;
constexpr float kDefaultWheelInset = 0.25f;      // from the chassis side
constexpr float kDefaultAxleInset = 0.8f;        // from the chassis front and back
constexpr float kDefaultGroundClearance = 0.2f;  // tyre bottom below the chassis bottom
constexpr float kMinChassisClearance = 0.05f;    // less draws a warning: the chassis drags

// Tyres.
constexpr float kTyreGrip = 1.6f;            // friction coefficient
constexpr float kRollInfluence = 0.08f;      // share of the side force that rolls the body
constexpr float kHandbrakeRearGrip = 0.55f;  // share of grip the rear keeps with the handbrake
constexpr float kMaxSuspensionLoad = 8;      // a wheel's spring force cap in car weights
constexpr float kAssistGripShare = 0.9f;     // ABS and TCS keep a wheel's force below its grip

// Engine and gearbox. Gear n reaches this share of the top speed at the redline.
constexpr std::array<float, 6> kGearTopSpeed = {0.24f, 0.40f, 0.56f, 0.71f, 0.86f, 1.0f};
constexpr std::array<float, 6> kGearForce = {1.0f, 0.84f, 0.72f, 0.63f, 0.56f, 0.5f};
constexpr float kDriveForcePerTorque = 3.0f;  // N at the wheels per N m of engine torque in first
constexpr float kTopSpeedFadeKmh = 4;         // drive fades out over this much below top speed
constexpr float kDownshiftShare = 0.8f;       // of the shift threshold, in the lower gear
constexpr float kShiftPause = 0.35f;          // seconds between shifts
constexpr float kRpmResponse = 0.6f;          // seconds for the revs to follow, at full clutch inertia
constexpr float kClutchMarginRevs = 0.35f;    // free revs in first gear with the clutch margin
constexpr float kOverRevFade = 0.1f;          // without the limiter, torque is gone this far past the redline
constexpr float kTurboBoost = 0.2f;           // extra torque at the redline
constexpr float kNitroBoost = 1.5f;
constexpr float kReverseMaxKmh = 35;
constexpr float kReverseForce = 0.8f;   // of first gear's
constexpr float kReverseEngageKmh = 2;  // brake below this speed means reverse

// Brakes.
constexpr float kBrakeForcePerTorque = 5.0f;  // N at the wheels per N m of brake torque
constexpr float kFrontBrakeShare = 0.6f;
constexpr float kHandbrakeForce = 6000;    // N per rear wheel
constexpr float kRollingResistance = 200;  // N, the whole car
constexpr float kEngineBraking = 400;      // N, off the throttle in gear
constexpr float kHoldBrakeForce = 3000;    // N, the whole car, while the game holds the controls

// Steering.
constexpr float kMaxSteerDegrees = 35;
constexpr float kSteerFadeKmh = 150;     // speed of the least steering angle
constexpr float kHighSpeedSteer = 0.3f;  // share left at that speed, with the sensitivity adjuster
constexpr float kHighSpeedSteerPlain = 0.55f;
constexpr float kSteerRateDegrees = 160;    // per second, turning in
constexpr float kSteerReturnDegrees = 260;  // per second, back to straight
constexpr float kCounterSteerGain = 0.6f;   // of the slip angle
constexpr float kAssistMinSpeed = 3;        // m/s below which the assists rest
constexpr float kEspYawMargin = 0.15f;      // rad/s of yaw beyond what the steering asks
constexpr float kEspRate = 4;               // share of the excess yaw taken away per second
constexpr float kSteeringHelperRate = 4;    // share of the side slide taken away per second, at full strength

}  // namespace kerbside::physics_tuning
