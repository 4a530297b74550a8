#pragma once

#include <array>
#include <string>

#include "platform/engine/behaviour.h"
#include "platform/engine/math.h"
#include "platform/engine/reflect.h"
#include "platform/vehicle/drive_input.h"
#include "platform/vehicle/vehicle_tuning.h"

namespace kerbside {

class VehicleRegistry;

// The vehicle package's car: the values that shape the driving, the tuning operations the garage
// calls, and the live state the desktop physics writes back. The headless driver moves nothing, so
// there the live state stays at rest.
//
// A car with `isPlayer` set registers itself with the engine's VehicleRegistry service when it wakes
// and leaves it when destroyed. Its tuning as built is the template that ResetTuning goes back to,
// unless the scene selects another with SelectTemplate.
class CarController : public Behaviour, public VehicleTuning {
    KERBSIDE_TYPE(CarController)
public:
    static constexpr int kFrontLeft = 0, kFrontRight = 1, kRearLeft = 2, kRearRight = 3;

    // Limits the tuning operations hold values to.
    static constexpr float kMinGearShiftingThreshold = 0.5f, kMaxGearShiftingThreshold = 0.95f;
    static constexpr float kMinClutchThreshold = 0.1f, kMaxClutchThreshold = 0.9f;
    static constexpr float kMinSpringForce = 10000, kMaxSpringForce = 100000;
    static constexpr float kMinSpringDamper = 1000, kMaxSpringDamper = 10000;
    static constexpr float kMinSuspensionDistance = 0.02f, kMaxSuspensionDistance = 1.0f;
    static constexpr float kMaxCamber = 30;  // degrees either way
    // Contacts below this relative speed (m/s) leave no damage; this much above it wrecks the car.
    static constexpr float kHarmlessImpactSpeed = 5, kWreckingImpactSpeed = 60;

    static constexpr float kMaxEngineRPM = 7000, kIdleEngineRPM = 800;

    // The player's car registers itself; a second, non-player car in a scene clears this.
    bool isPlayer = true;
    // Names the saved tuning ("Vehicle.<name>."); empty: the object's name.
    std::string vehicleName;

    void StartEngine() { engineRunning = true; }
    void KillEngine() { engineRunning = false; }
    bool engineRunning = true;
    // False while the game takes control away (mission board, boarding): input is ignored.
    bool canControl = true;
    DriveInput input;

    // Garage display: while on, the car holds still and previews may show.
    void SetCustomizationMode(bool on);
    bool customizationMode = false;
    bool previewSmoke = false, previewExhaustFlame = false;
    void PreviewSmoke(bool on) { previewSmoke = on; }
    void PreviewExhaustFlame(bool on) { previewExhaustFlame = on; }
    float damage = 0;  // 0 intact .. 1 wrecked
    void Repair() { damage = 0; }

    // The garage's customization operations. Values outside the limits above are held to them.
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
    void SetGearShiftingThreshold(float threshold);
    void SetClutchThreshold(float threshold);
    void SetDrivetrain(Drivetrain mode) { drivetrain = mode; }
    // By number: 0 front, 1 rear, 2 all-wheel, 3 biased; other numbers change nothing.
    void SetDrivetrainMode(int mode);
    void SetTCS(bool on) { tcs = on; }
    void SetABS(bool on) { abs = on; }
    void SetESP(bool on) { esp = on; }
    void SetSH(bool on) { steeringHelper = on; }
    void SetSHStrength(float strength) { steeringHelperStrength = Clamp01(strength); }
    void SetSteeringSensitivity(bool on) { steerAngleSensitivityAdjuster = on; }
    void SetCounterSteering(bool on) { counterSteering = on; }
    void SetNOS(bool on) { useNOS = on; }
    void SetTurbo(bool on) { useTurbo = on; }
    void SetExhaustFlame(bool on) { useExhaustFlame = on; }
    void SetRevLimiter(bool on) { useRevLimiter = on; }
    void SetClutchMargin(bool on) { useClutchMarginAtFirstGear = on; }
    void SetTyreSmokeColor(Color color) { tyreSmokeColor = color; }
    void SetHeadlightColor(Color color) { headlightColor = color; }
    // An entry of the registry's changeable wheels; an index outside the list changes nothing.
    void ChangeWheels(int index);

    // Saved tuning, in the game's store under this car's own keys.
    std::string TuningKeyPrefix() const;
    void SaveTuning();
    // False, and nothing changed, when this car has no saved tuning.
    bool LoadTuning();
    // Back to the selected template.
    void ResetTuning();
    // The vehicle selection: the template a reset goes back to.
    const VehicleTuning& SelectedTemplate() const { return template_; }
    void SelectTemplate(const VehicleTuning& tuning);

    // Live state, written by the physics driver each step.
    float speed = 0;  // km/h, signed: negative in reverse
    float engineRPM = 0;
    int currentGear = 0;  // 0 neutral, -1 reverse
    float tyreSlip = 0;   // 0 gripping .. 1 sliding, the worst wheel: tyre smoke
    // Where each wheel (front-left, front-right, rear-left, rear-right) touches the ground.
    struct WheelContact {
        bool grounded = false;
        Vec3 point;  // world space
        Vec3 normal{0, 1, 0};
        float slip = 0;  // 0 gripping .. 1 sliding
    };
    std::array<WheelContact, 4> wheelContacts{};
    int WheelsOnGround() const;

protected:
    void Awake() override;
    void OnDestroy() override;
    void OnContact(const Contact& contact) override;

private:
    VehicleRegistry* Registry() const;
    // Puts a saved tuning on the car held to what the tuning operations can set, so a value edited
    // in the store (not a number, out of range, a wheel that does not exist) cannot reach the car.
    void ApplySaved(const VehicleTuning& saved);

    VehicleTuning template_;
    bool templateSelected_ = false;
};

}  // namespace kerbside
