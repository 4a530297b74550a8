/*
 * Publishes a car's values and operations to the reflection tables and carries out its tuning
 * changes, setting wheels in axle pairs and clamping numbers to the class limits. Script writes to
 * the axle properties end in the same setters that the operations expose, so one clamp serves
 * both. A load reads the store into a scratch tuning first and then filters it onto the live car,
 * while a reset copies back a template captured in Awake or chosen through SelectTemplate.
 * Registration, unregistration and wheel changes look up the registry in the engine's services and
 * do nothing when it is absent.
 */
#include "platform/vehicle/car_controller.h"

#include <cmath>
#include <limits>
#include <utility>

#include "platform/engine/engine.h"
#include "platform/store/prefs_store.h"
#include "platform/vehicle/vehicle_registry.h"

namespace kerbside {

namespace {

// Slider values come from the front-left and rear-left wheels, as the garage shows them.
template <float WheelSetup::*Member, int Wheel>
Value WheelValue(CarController& car) {
    // Only one wheel of the axle is read. A load sets wheels one by one, so if the saved sides
    // differ, the right wheel's value does not show here.
    return double(car.wheels[Wheel].*Member);
}

template <void (CarController::*Setter)(float)>
bool SetByFloat(CarController& car, const Value& v) {
    // A value that is not a number is refused with the car untouched. A number out of range still
    // returns true, because the setter clamps it: writing 45 to frontCamber stores 30.
    if (!v.IsNumber()) return false;
    (car.*Setter)(float(v.Number()));
    return true;
}

// A loaded value held as the controls hold it; one that is not a number keeps the car's own.
float Held(float loaded, float lo, float hi, float current) {
    // NaN has to be caught before the clamp, since its comparisons are all false and no bound
    // would replace it. Infinities need no such test, as they end at the nearer bound.
    return std::isnan(loaded) ? current : Clamp(loaded, lo, hi);
}

// Taking the member as a pointer lets one helper serve all the wheel fields. It neither clamps nor
// checks the indices, so callers pass a value already held to its limits.
void SetPair(CarController& car, int first, int second, float WheelSetup::*member, float value) {
    car.wheels[size_t(first)].*member = value;
    car.wheels[size_t(second)].*member = value;
}

}  // namespace

KERBSIDE_REFLECT(CarController, Behaviour) {
    // Tuning values come from the VehicleTuning base, read as the car's own.
    KERBSIDE_FIELDS(maxspeed, brakeTorque, engineTorque, isPlayer, vehicleName, engineRunning, canControl,
                    customizationMode, previewSmoke, previewExhaustFlame, damage, drivetrain,
                    gearShiftingThreshold, clutchInertia, tcs, abs, esp, steeringHelper,
                    steeringHelperStrength, counterSteering, steerAngleSensitivityAdjuster, useNOS, useTurbo,
                    useExhaustFlame, useRevLimiter, useClutchMarginAtFirstGear, tyreSmokeColor,
                    headlightColor, wheelModel);

    using W = WheelSetup;
    using C = CarController;
    // Writes reach both wheels of the axle while reads come from the left one, and a script reads
    // back the clamped value rather than the one it wrote.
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
            // The comma makes the result true whatever was assigned; without it, setting the
            // throttle to 0 would count as a refused write. The && leaves the input alone when the
            // value is not a number.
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
            // Steering is signed, so it is held to -1..1 where the pedals use 0..1.
            return v.IsNumber() && (c.input.steer = Clamp(float(v.Number()), -1, 1), true);
        });
    t.Property(
        "handbrake", ArgKind::Bool, [](C& c) { return Value(c.input.handbrake); },
        [](C& c, const Value& v) { return ValueTraits<bool>::From(v, c.input.handbrake); });

    // wheelsOnGround is kept out of this list because it accepts writes through its own setter
    // below.
    KERBSIDE_READONLY(speed, engineRPM, currentGear, tyreSlip);
    // The desktop's physics writes the wheels' contacts each step; the headless driver writes none,
    // so there a script may stand the car on its first so many wheels.
    t.Property(
        "wheelsOnGround", ArgKind::Int, [](C& c) { return Value(int64_t(c.WheelsOnGround())); },
        [](C& c, const Value& v) {
            // Parsed into a local first, so a refused value leaves the contacts as they were.
            int wheels = 0;
            if (!ValueTraits<int>::From(v, wheels) || wheels < 0 || wheels > int(c.wheelContacts.size()))
                return false;
            // Each flag is rewritten, not just the ones switched on: 2 grounds the front pair and
            // lifts the rear pair, and 0 lifts all four. Point, normal and slip keep their values.
            for (size_t i = 0; i < c.wheelContacts.size(); ++i) c.wheelContacts[i].grounded = int(i) < wheels;
            return true;
        });

    // The drivetrain is offered as SetDrivetrainMode, which takes a plain number and checks its
    // range; SetDrivetrain and SelectTemplate are left to C++ callers.
    KERBSIDE_OPS(StartEngine, KillEngine, Repair, SetCustomizationMode, PreviewSmoke, PreviewExhaustFlame,
                 SetFrontCambers, SetRearCambers, SetFrontSuspensionTargets, SetRearSuspensionTargets,
                 SetAllSuspensionTargets, SetFrontSuspensionDistances, SetRearSuspensionDistances,
                 SetFrontSuspensionsSpringForce, SetRearSuspensionsSpringForce,
                 SetFrontSuspensionsSpringDamper, SetRearSuspensionsSpringDamper, SetGearShiftingThreshold,
                 SetClutchThreshold, SetDrivetrainMode, SetTCS, SetABS, SetESP, SetSH, SetSHStrength,
                 SetSteeringSensitivity, SetCounterSteering, SetNOS, SetTurbo, SetExhaustFlame, SetRevLimiter,
                 SetClutchMargin, SetTyreSmokeColor, SetHeadlightColor, ChangeWheels, SaveTuning, LoadTuning,
                 ResetTuning);
}

void CarController::Awake() {
    // Copies just the VehicleTuning part of the car. This comes before registration because
    // registering notifies listeners, and one that asks for the template or a reset must find it
    // filled in. A template selected before waking is kept.
    if (!templateSelected_) template_ = *this;
    if (isPlayer)
        if (VehicleRegistry* registry = Registry()) registry->RegisterPlayerCar(*this);
}

void CarController::OnDestroy() {
    // No test of isPlayer is needed, as the registry ignores a car that is not its current one.
    // The lookup may give null when the registry went away first.
    if (VehicleRegistry* registry = Registry()) registry->UnregisterPlayerCar(*this);
}

void CarController::OnContact(const Contact& contact) {
    float impact = contact.relativeVelocity.Length() - kHarmlessImpactSpeed;
    // Damage grows linearly over the 55 m/s between the two speeds and adds up over contacts: a
    // hit at 32.5 m/s gives 27.5 / 55 = 0.5, so a second one wrecks an intact car. The length of
    // the whole relative velocity counts, so a glancing hit weighs as much as a head-on one.
    if (impact > 0) damage = Clamp01(damage + impact / (kWreckingImpactSpeed - kHarmlessImpactSpeed));
}

int CarController::WheelsOnGround() const {
    int grounded = 0;
    for (const WheelContact& contact : wheelContacts) grounded += contact.grounded ? 1 : 0;
    return grounded;
}

VehicleRegistry* CarController::Registry() const {
    // Looked up on each call instead of cached, because the registry can leave the services while
    // cars still exist. Callers must test for null.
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
    // Each call clamps for itself, so the raw target can be passed on.
    SetFrontSuspensionTargets(target);
    SetRearSuspensionTargets(target);
}
void CarController::SetFrontSuspensionDistances(float distance) {
    // The lower limit keeps some travel in the suspension: a distance of 0 becomes 0.02.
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
    // The threshold is stored in clutchInertia; there is no separate field for it.
    clutchInertia = Clamp(threshold, kMinClutchThreshold, kMaxClutchThreshold);
}

void CarController::SetDrivetrainMode(int mode) {
    // A number out of range is ignored rather than clamped, since the nearest mode would be a
    // different drivetrain. The bounds are the first and last enumerators, so a mode added after
    // Biased needs the upper one moved.
    if (mode >= int(Drivetrain::FrontWheel) && mode <= int(Drivetrain::Biased)) drivetrain = Drivetrain(mode);
}

void CarController::ChangeWheels(int index) {
    VehicleRegistry* registry = Registry();
    // Without a registry the count is 0 and every index is refused.
    int count = registry ? int(registry->changeableWheels.size()) : 0;
    if (index >= 0 && index < count) wheelModel = index;
}

std::string CarController::TuningKeyPrefix() const {
    // Cars that share a name share one saved tuning, and renaming a car makes it look under other
    // keys. The closing dot keeps the prefixes of names such as Car1 and Car10 from overlapping.
    return "Vehicle." + (vehicleName.empty() ? Owner().Name() : vehicleName) + ".";
}

void CarController::SaveTuning() {
    VehicleTuning::Save(GetEngine().Store(), TuningKeyPrefix());
}

bool CarController::LoadTuning() {
    // Loading into a copy keeps unfiltered values off the live car, which changes only once the
    // load has succeeded.
    VehicleTuning saved = *this;
    if (!saved.Load(GetEngine().Store(), TuningKeyPrefix())) return false;
    ApplySaved(saved);
    return true;
}

void CarController::ApplySaved(const VehicleTuning& saved) {
    // The input fields take any finite number.
    constexpr float kAny = std::numeric_limits<float>::max();
    // With these bounds only NaN and infinities are altered: NaN keeps the car's value and an
    // infinity becomes the largest finite float. Negative numbers pass.
    maxspeed = Held(saved.maxspeed, -kAny, kAny, maxspeed);
    brakeTorque = Held(saved.brakeTorque, -kAny, kAny, brakeTorque);
    engineTorque = Held(saved.engineTorque, -kAny, kAny, engineTorque);
    // Wheels are restored singly instead of through the axle setters, so a saved difference
    // between left and right survives.
    for (size_t i = 0; i < wheels.size(); ++i) {
        const WheelSetup& from = saved.wheels[i];
        WheelSetup& to = wheels[i];
        to.camber = Held(from.camber, -kMaxCamber, kMaxCamber, to.camber);
        to.suspensionDistance =
            Held(from.suspensionDistance, kMinSuspensionDistance, kMaxSuspensionDistance, to.suspensionDistance);
        to.springForce = Held(from.springForce, kMinSpringForce, kMaxSpringForce, to.springForce);
        to.springDamper = Held(from.springDamper, kMinSpringDamper, kMaxSpringDamper, to.springDamper);
        to.suspensionTarget = Held(from.suspensionTarget, 0, 1, to.suspensionTarget);
    }
    // Goes through the setter for its range check: a stored mode of 7 leaves the current
    // drivetrain in place.
    SetDrivetrainMode(int(saved.drivetrain));
    gearShiftingThreshold = Held(saved.gearShiftingThreshold, kMinGearShiftingThreshold,
                                 kMaxGearShiftingThreshold, gearShiftingThreshold);
    clutchInertia = Held(saved.clutchInertia, kMinClutchThreshold, kMaxClutchThreshold, clutchInertia);
    tcs = saved.tcs;
    abs = saved.abs;
    esp = saved.esp;
    steeringHelper = saved.steeringHelper;
    steeringHelperStrength = Held(saved.steeringHelperStrength, 0, 1, steeringHelperStrength);
    counterSteering = saved.counterSteering;
    steerAngleSensitivityAdjuster = saved.steerAngleSensitivityAdjuster;
    useNOS = saved.useNOS;
    useTurbo = saved.useTurbo;
    useExhaustFlame = saved.useExhaustFlame;
    useRevLimiter = saved.useRevLimiter;
    useClutchMarginAtFirstGear = saved.useClutchMarginAtFirstGear;
    // The pairs hold pointers, so the assignment below reaches the car's own colours and not
    // copies.
    for (const auto& [to, from] : {std::pair{&tyreSmokeColor, &saved.tyreSmokeColor},
                                   std::pair{&headlightColor, &saved.headlightColor}}) {
        // Channels are judged one at a time: with red NaN and green 1.4, red keeps the car's value
        // and green becomes 1.
        for (float Color::*channel : {&Color::r, &Color::g, &Color::b, &Color::a})
            to->*channel = Held(from->*channel, 0, 1, to->*channel);
    }
    // Checked against the registry's current list, so an index past its end keeps the wheels the
    // car has.
    ChangeWheels(saved.wheelModel);
}

void CarController::ResetTuning() {
    // Assigning through the base replaces the tuning alone; damage, input, live state and
    // vehicleName stay. The store is not touched, so an earlier save can still be loaded
    // afterwards.
    static_cast<VehicleTuning&>(*this) = template_;
}

void CarController::SelectTemplate(const VehicleTuning& tuning) {
    // The car itself does not change until ResetTuning is called. The flag below stops a later
    // Awake from overwriting this choice.
    template_ = tuning;
    templateSelected_ = true;
}

}  // namespace kerbside
