#include "platform/vehicle/car_controller.h"

#include "platform/engine/engine.h"
#include "platform/store/prefs_store.h"
#include "platform/vehicle/vehicle_registry.h"

namespace kerbside {

namespace {

// The tuning values live in the VehicleTuning base; reflection wants them as the car's members.
template <class M>
constexpr M CarController::*Tuned(M VehicleTuning::*member) {
    return static_cast<M CarController::*>(member);
}

// Slider values come from the front-left and rear-left wheels, as the garage shows them.
template <float WheelSetup::*Member, int Wheel>
Value WheelValue(CarController& car) {
    return double(car.wheels[Wheel].*Member);
}

template <void (CarController::*Setter)(float)>
bool SetByFloat(CarController& car, const Value& v) {
    if (!v.IsNumber()) return false;
    (car.*Setter)(float(v.Number()));
    return true;
}

void SetPair(CarController& car, int first, int second, float WheelSetup::*member, float value) {
    car.wheels[size_t(first)].*member = value;
    car.wheels[size_t(second)].*member = value;
}

}  // namespace

KERBSIDE_REFLECT(CarController, Behaviour) {
    t.Field("maxspeed", Tuned(&VehicleTuning::maxspeed))
        .Field("brakeTorque", Tuned(&VehicleTuning::brakeTorque));
    t.Field("engineTorque", Tuned(&VehicleTuning::engineTorque));
    t.Field("isPlayer", &CarController::isPlayer).Field("vehicleName", &CarController::vehicleName);
    t.Field("engineRunning", &CarController::engineRunning).Field("canControl", &CarController::canControl);
    t.Field("customizationMode", &CarController::customizationMode);
    t.Field("previewSmoke", &CarController::previewSmoke)
        .Field("previewExhaustFlame", &CarController::previewExhaustFlame);
    t.Field("damage", &CarController::damage);
    t.Field("drivetrain", Tuned(&VehicleTuning::drivetrain));
    t.Field("gearShiftingThreshold", Tuned(&VehicleTuning::gearShiftingThreshold));
    t.Field("clutchInertia", Tuned(&VehicleTuning::clutchInertia));
    t.Field("tcs", Tuned(&VehicleTuning::tcs)).Field("abs", Tuned(&VehicleTuning::abs));
    t.Field("esp", Tuned(&VehicleTuning::esp)).Field("steeringHelper", Tuned(&VehicleTuning::steeringHelper));
    t.Field("steeringHelperStrength", Tuned(&VehicleTuning::steeringHelperStrength));
    t.Field("counterSteering", Tuned(&VehicleTuning::counterSteering));
    t.Field("steerAngleSensitivityAdjuster", Tuned(&VehicleTuning::steerAngleSensitivityAdjuster));
    t.Field("useNOS", Tuned(&VehicleTuning::useNOS)).Field("useTurbo", Tuned(&VehicleTuning::useTurbo));
    t.Field("useExhaustFlame", Tuned(&VehicleTuning::useExhaustFlame));
    t.Field("useRevLimiter", Tuned(&VehicleTuning::useRevLimiter));
    t.Field("useClutchMarginAtFirstGear", Tuned(&VehicleTuning::useClutchMarginAtFirstGear));
    t.Field("tyreSmokeColor", Tuned(&VehicleTuning::tyreSmokeColor));
    t.Field("headlightColor", Tuned(&VehicleTuning::headlightColor));
    t.Field("wheelModel", Tuned(&VehicleTuning::wheelModel));

    using W = WheelSetup;
    using C = CarController;
    t.Property("frontCamber", ArgKind::Float, WheelValue<&W::camber, C::kFrontLeft>,
               SetByFloat<&C::SetFrontCambers>);
    t.Property("rearCamber", ArgKind::Float, WheelValue<&W::camber, C::kRearLeft>,
               SetByFloat<&C::SetRearCambers>);
    t.Property("frontSuspensionDistance", ArgKind::Float, WheelValue<&W::suspensionDistance, C::kFrontLeft>,
               SetByFloat<&C::SetFrontSuspensionDistances>);
    t.Property("rearSuspensionDistance", ArgKind::Float, WheelValue<&W::suspensionDistance, C::kRearLeft>,
               SetByFloat<&C::SetRearSuspensionDistances>);
    t.Property("frontSpringForce", ArgKind::Float, WheelValue<&W::springForce, C::kFrontLeft>,
               SetByFloat<&C::SetFrontSuspensionsSpringForce>);
    t.Property("rearSpringForce", ArgKind::Float, WheelValue<&W::springForce, C::kRearLeft>,
               SetByFloat<&C::SetRearSuspensionsSpringForce>);
    t.Property("frontSpringDamper", ArgKind::Float, WheelValue<&W::springDamper, C::kFrontLeft>,
               SetByFloat<&C::SetFrontSuspensionsSpringDamper>);
    t.Property("rearSpringDamper", ArgKind::Float, WheelValue<&W::springDamper, C::kRearLeft>,
               SetByFloat<&C::SetRearSuspensionsSpringDamper>);
    t.Property("frontSuspensionTarget", ArgKind::Float, WheelValue<&W::suspensionTarget, C::kFrontLeft>,
               SetByFloat<&C::SetFrontSuspensionTargets>);
    t.Property("rearSuspensionTarget", ArgKind::Float, WheelValue<&W::suspensionTarget, C::kRearLeft>,
               SetByFloat<&C::SetRearSuspensionTargets>);

    // What the driver asks, for scripts.
    t.Property(
        "throttle", ArgKind::Float, [](C& c) { return Value(double(c.input.throttle)); },
        [](C& c, const Value& v) {
            return v.IsNumber() && (c.input.throttle = Clamp01(float(v.Number())), true);
        });
    t.Property(
        "brake", ArgKind::Float, [](C& c) { return Value(double(c.input.brake)); },
        [](C& c, const Value& v) {
            return v.IsNumber() && (c.input.brake = Clamp01(float(v.Number())), true);
        });
    t.Property(
        "steer", ArgKind::Float, [](C& c) { return Value(double(c.input.steer)); },
        [](C& c, const Value& v) {
            return v.IsNumber() && (c.input.steer = Clamp(float(v.Number()), -1, 1), true);
        });
    t.Property(
        "handbrake", ArgKind::Bool, [](C& c) { return Value(c.input.handbrake); },
        [](C& c, const Value& v) { return ValueTraits<bool>::From(v, c.input.handbrake); });

    t.ReadOnly("speed", &C::speed)
        .ReadOnly("engineRPM", &C::engineRPM)
        .ReadOnly("currentGear", &C::currentGear);
    t.ReadOnly("tyreSlip", &C::tyreSlip);

    t.Op("StartEngine", &C::StartEngine).Op("KillEngine", &C::KillEngine).Op("Repair", &C::Repair);
    t.Op("SetCustomizationMode", &C::SetCustomizationMode);
    t.Op("PreviewSmoke", &C::PreviewSmoke).Op("PreviewExhaustFlame", &C::PreviewExhaustFlame);
    t.Op("SetFrontCambers", &C::SetFrontCambers).Op("SetRearCambers", &C::SetRearCambers);
    t.Op("SetFrontSuspensionTargets", &C::SetFrontSuspensionTargets);
    t.Op("SetRearSuspensionTargets", &C::SetRearSuspensionTargets);
    t.Op("SetAllSuspensionTargets", &C::SetAllSuspensionTargets);
    t.Op("SetFrontSuspensionDistances", &C::SetFrontSuspensionDistances);
    t.Op("SetRearSuspensionDistances", &C::SetRearSuspensionDistances);
    t.Op("SetFrontSuspensionsSpringForce", &C::SetFrontSuspensionsSpringForce);
    t.Op("SetRearSuspensionsSpringForce", &C::SetRearSuspensionsSpringForce);
    t.Op("SetFrontSuspensionsSpringDamper", &C::SetFrontSuspensionsSpringDamper);
    t.Op("SetRearSuspensionsSpringDamper", &C::SetRearSuspensionsSpringDamper);
    t.Op("SetGearShiftingThreshold", &C::SetGearShiftingThreshold)
        .Op("SetClutchThreshold", &C::SetClutchThreshold);
    t.Op("SetDrivetrainMode", &C::SetDrivetrainMode);
    t.Op("SetTCS", &C::SetTCS).Op("SetABS", &C::SetABS).Op("SetESP", &C::SetESP).Op("SetSH", &C::SetSH);
    t.Op("SetSHStrength", &C::SetSHStrength);
    t.Op("SetSteeringSensitivity", &C::SetSteeringSensitivity)
        .Op("SetCounterSteering", &C::SetCounterSteering);
    t.Op("SetNOS", &C::SetNOS).Op("SetTurbo", &C::SetTurbo).Op("SetExhaustFlame", &C::SetExhaustFlame);
    t.Op("SetRevLimiter", &C::SetRevLimiter).Op("SetClutchMargin", &C::SetClutchMargin);
    t.Op("SetTyreSmokeColor", &C::SetTyreSmokeColor).Op("SetHeadlightColor", &C::SetHeadlightColor);
    t.Op("ChangeWheels", &C::ChangeWheels);
    t.Op("SaveTuning", &C::SaveTuning).Op("LoadTuning", &C::LoadTuning).Op("ResetTuning", &C::ResetTuning);
}

void CarController::Awake() {
    if (!templateSelected_) template_ = *this;
    if (isPlayer)
        if (VehicleRegistry* registry = Registry()) registry->RegisterPlayerCar(*this);
}

void CarController::OnDestroy() {
    if (VehicleRegistry* registry = Registry()) registry->UnregisterPlayerCar(*this);
}

void CarController::OnContact(const Contact& contact) {
    float impact = contact.relativeVelocity.Length() - kHarmlessImpactSpeed;
    if (impact > 0) damage = Clamp01(damage + impact / (kWreckingImpactSpeed - kHarmlessImpactSpeed));
}

VehicleRegistry* CarController::Registry() const {
    return GetEngine().Services().Get<VehicleRegistry>();
}

void CarController::SetCustomizationMode(bool on) {
    customizationMode = on;
    // Previews belong to the garage display only.
    if (!on) previewSmoke = previewExhaustFlame = false;
}

void CarController::SetFrontCambers(float degrees) {
    SetPair(*this, kFrontLeft, kFrontRight, &WheelSetup::camber, Clamp(degrees, -kMaxCamber, kMaxCamber));
}
void CarController::SetRearCambers(float degrees) {
    SetPair(*this, kRearLeft, kRearRight, &WheelSetup::camber, Clamp(degrees, -kMaxCamber, kMaxCamber));
}
void CarController::SetFrontSuspensionTargets(float target) {
    SetPair(*this, kFrontLeft, kFrontRight, &WheelSetup::suspensionTarget, Clamp01(target));
}
void CarController::SetRearSuspensionTargets(float target) {
    SetPair(*this, kRearLeft, kRearRight, &WheelSetup::suspensionTarget, Clamp01(target));
}
void CarController::SetAllSuspensionTargets(float target) {
    SetFrontSuspensionTargets(target);
    SetRearSuspensionTargets(target);
}
void CarController::SetFrontSuspensionDistances(float distance) {
    SetPair(*this, kFrontLeft, kFrontRight, &WheelSetup::suspensionDistance,
            Clamp(distance, kMinSuspensionDistance, kMaxSuspensionDistance));
}
void CarController::SetRearSuspensionDistances(float distance) {
    SetPair(*this, kRearLeft, kRearRight, &WheelSetup::suspensionDistance,
            Clamp(distance, kMinSuspensionDistance, kMaxSuspensionDistance));
}
void CarController::SetFrontSuspensionsSpringForce(float force) {
    SetPair(*this, kFrontLeft, kFrontRight, &WheelSetup::springForce,
            Clamp(force, kMinSpringForce, kMaxSpringForce));
}
void CarController::SetRearSuspensionsSpringForce(float force) {
    SetPair(*this, kRearLeft, kRearRight, &WheelSetup::springForce,
            Clamp(force, kMinSpringForce, kMaxSpringForce));
}
void CarController::SetFrontSuspensionsSpringDamper(float damper) {
    SetPair(*this, kFrontLeft, kFrontRight, &WheelSetup::springDamper,
            Clamp(damper, kMinSpringDamper, kMaxSpringDamper));
}
void CarController::SetRearSuspensionsSpringDamper(float damper) {
    SetPair(*this, kRearLeft, kRearRight, &WheelSetup::springDamper,
            Clamp(damper, kMinSpringDamper, kMaxSpringDamper));
}
void CarController::SetGearShiftingThreshold(float threshold) {
    gearShiftingThreshold = Clamp(threshold, kMinGearShiftingThreshold, kMaxGearShiftingThreshold);
}
void CarController::SetClutchThreshold(float threshold) {
    clutchInertia = Clamp(threshold, kMinClutchThreshold, kMaxClutchThreshold);
}

void CarController::SetDrivetrainMode(int mode) {
    if (mode >= int(Drivetrain::FrontWheel) && mode <= int(Drivetrain::Biased)) drivetrain = Drivetrain(mode);
}

void CarController::ChangeWheels(int index) {
    VehicleRegistry* registry = Registry();
    int count = registry ? int(registry->changeableWheels.size()) : 0;
    if (index >= 0 && index < count) wheelModel = index;
}

std::string CarController::TuningKeyPrefix() const {
    return "Vehicle." + (vehicleName.empty() ? Owner().Name() : vehicleName) + ".";
}

void CarController::SaveTuning() {
    VehicleTuning::Save(GetEngine().Store(), TuningKeyPrefix());
}

bool CarController::LoadTuning() {
    return VehicleTuning::Load(GetEngine().Store(), TuningKeyPrefix());
}

void CarController::ResetTuning() {
    static_cast<VehicleTuning&>(*this) = template_;
}

void CarController::SelectTemplate(const VehicleTuning& tuning) {
    template_ = tuning;
    templateSelected_ = true;
}

}  // namespace kerbside
