/*
 * Carries the tuning menu's controls over to the player's car and back. Slider, toggle, dropdown
 * and text handlers look the car up afresh, limit or parse the value where needed, and hand it on;
 * CheckUIs goes the other way and copies the car's values into the controls. The two directions
 * meet when a saved tuning is loaded or reset, or customization starts: the car changes first,
 * then the controls are read from it. The gearbox mode is the exception, as it lives in the
 * VehicleRegistry and not on the car.
 */
#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>
#include <utility>

#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/vehicle/car_controller.h"
#include "platform/vehicle/vehicle_registry.h"
#include "state/car_customizer.h"

namespace kerbside {

namespace {

// What a text box falls back to when StringToFloat can't read its text.
constexpr float kSpeedDefault = 200, kTorqueDefault = 2000, kBrakeDefault = 2000;

// Shows a value without raising the slider's change event, so copying the car's state into the
// menu does not come back as a player's edit. A control the scene has not bound is skipped.
void Mirror(const Ref<Slider>& slider, float value) {
    if (slider) slider->SetValueWithoutNotify(value);
}

void Mirror(const Ref<Toggle>& toggle, bool on) {
    if (toggle) toggle->SetIsOnWithoutNotify(on);
}

void Mirror(const Ref<InputField>& field, std::string text) {
    if (field) field->SetText(std::move(text));
}

}  // namespace

// Seven significant digits without trailing zeros: 200 gives "200" and 0.1f gives "0.1", not the
// digits of its double. Large values turn to exponent form, 12345678 giving "1.234568e+07", which
// StringToFloat can read back. The longest result is far below 32 characters.
std::string CarCustomizer::NumberText(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.7g", double(value));
    return text;
}

CarController* CarCustomizer::PlayerCar() {
    return FindPlayerCar(GetEngine());
}

// Finds the car for a command and logs a missing one once per customizer, naming the first command
// that missed it; later misses are silent, so a dragged slider does not flood the log. Callers
// must still test for null.
CarController* CarCustomizer::Car(const char* operation) {
    CarController* car = PlayerCar();
    if (!car && !noCarLogged_) {
        noCarLogged_ = true;
        GetLog().Write(std::string("CarCustomizer: no player car for ") + operation);
    }
    return car;
}

// Uses PlayerCar and not Car, so a refresh without a car is silent and does not use up the single
// log line. The front-left and rear-left wheels stand for their axles, because the menu has one
// control for each pair.
void CarCustomizer::CheckUIs() {
    CarController* car = PlayerCar();
    if (!car) return;
    const WheelSetup& front = car->wheels[CarController::kFrontLeft];
    const WheelSetup& rear = car->wheels[CarController::kRearLeft];
    Mirror(frontCamber, front.camber);
    Mirror(rearCamber, rear.camber);
    Mirror(frontSuspensionDistances, front.suspensionDistance);
    Mirror(rearSuspensionDistances, rear.suspensionDistance);
    Mirror(frontSuspensionDampers, front.springDamper);
    Mirror(rearSuspensionDampers, rear.springDamper);
    Mirror(frontSuspensionSprings, front.springForce);
    Mirror(rearSuspensionSprings, rear.springForce);
    Mirror(gearShiftingThreshold, car->gearShiftingThreshold);
    Mirror(clutchThreshold, car->clutchInertia);
    Mirror(TCS, car->tcs);
    Mirror(ABS, car->abs);
    Mirror(ESP, car->esp);
    Mirror(SH, car->steeringHelper);
    Mirror(counterSteering, car->counterSteering);
    Mirror(steeringSensitivity, car->steerAngleSensitivityAdjuster);
    Mirror(NOS, car->useNOS);
    Mirror(turbo, car->useTurbo);
    Mirror(exhaustFlame, car->useExhaustFlame);
    Mirror(revLimiter, car->useRevLimiter);
    Mirror(clutchMargin, car->useClutchMarginAtFirstGear);
    // The gearbox setting is shared through the registry, so it is read there, and its toggle
    // stays as it was when no registry is present.
    if (auto* registry = GetEngine().Services().Get<VehicleRegistry>())
        Mirror(transmission, registry->automaticGear);
    Mirror(maxSpeed, NumberText(car->maxspeed));
    Mirror(maxBrake, NumberText(car->brakeTorque));
    Mirror(maxTorque, NumberText(car->engineTorque));
    // The car may have the biased drivetrain (3), which is shown here although
    // SetDriveTrainModeByDropdown refuses it as a choice.
    if (drivetrainMode) drivetrainMode->SetValueWithoutNotify(int(car->drivetrain));
}

// Works as a switch: a menu that is open closes, and one that is closed opens after the others
// have been closed. ActiveSelf looks at the menu's own flag, so a hidden parent does not make an
// open menu count as closed.
void CarCustomizer::OpenMenu(Ref<SceneObject> activeMenu) {
    if (!activeMenu) return;
    if (activeMenu->ActiveSelf()) {
        activeMenu->SetActive(false);
        return;
    }
    for (const Ref<SceneObject>* menu :
         {&wheelsMenu, &configurationMenu, &steeringAssistancesMenu, &colorsMenu})
        if (*menu) (*menu)->SetActive(false);
    // Comes after the loop, which would otherwise switch the chosen menu off again.
    activeMenu->SetActive(true);
}

// The wheels menu is not in this list and keeps its state.
void CarCustomizer::CloseAllMenus() {
    for (const Ref<SceneObject>* menu : {&configurationMenu, &steeringAssistancesMenu, &colorsMenu})
        if (*menu) (*menu)->SetActive(false);
}

// The click sounds even when there is no car. The controls are refreshed on entering the mode;
// leaving it has nothing new to show.
void CarCustomizer::SetCustomizationMode(bool state) {
    StartSequence(PressButton());
    CarController* car = Car("SetCustomizationMode");
    if (!car) return;
    car->SetCustomizationMode(state);
    if (state) CheckUIs();
}

// Passes the slider's value on as it is; with no car the change is dropped. The handlers below
// follow this pattern unless they clamp or check first.
void CarCustomizer::SetFrontCambersBySlider(float value) {
    if (CarController* car = Car("SetFrontCambersBySlider")) car->SetFrontCambers(value);
}

void CarCustomizer::SetRearCambersBySlider(float value) {
    if (CarController* car = Car("SetRearCambersBySlider")) car->SetRearCambers(value);
}

// A preview is not part of what CheckUIs reads back, so this toggle is not refreshed from the car.
void CarCustomizer::TogglePreviewSmokeByToggle(bool on) {
    if (CarController* car = Car("TogglePreviewSmokeByToggle")) car->PreviewSmoke(on);
}

void CarCustomizer::TogglePreviewExhaustFlameByToggle(bool on) {
    if (CarController* car = Car("TogglePreviewExhaustFlameByToggle")) car->PreviewExhaustFlame(on);
}

void CarCustomizer::SetSmokeColorByColorPicker(Color color) {
    if (CarController* car = Car("SetSmokeColorByColorPicker")) car->SetTyreSmokeColor(color);
}

void CarCustomizer::SetHeadlightColorByColorPicker(Color color) {
    if (CarController* car = Car("SetHeadlightColorByColorPicker")) car->SetHeadlightColor(color);
}

// The slider's float picks a wheel entry by its whole part, so 2.9 picks 2.
void CarCustomizer::ChangeWheelsBySlider(float value) {
    CarController* car = Car("ChangeWheelsBySlider");
    if (!car) return;
    // A value past int's range is past the wheel list too; converting it would be undefined.
    const float entry = std::trunc(value);
    // The upper bound is written as minus the lowest int, exactly 2147483648, because the highest
    // int is not a float and would round up to that same number. Hence the strict comparison. NaN
    // fails both tests and is turned away by the negation.
    if (!(entry >= float(std::numeric_limits<int>::min()) && entry < -float(std::numeric_limits<int>::min())))
        return;
    car->ChangeWheels(int(entry));
}

void CarCustomizer::SetFrontSuspensionTargetsBySlider(float value) {
    if (CarController* car = Car("SetFrontSuspensionTargetsBySlider")) car->SetFrontSuspensionTargets(value);
}

void CarCustomizer::SetRearSuspensionTargetsBySlider(float value) {
    if (CarController* car = Car("SetRearSuspensionTargetsBySlider")) car->SetRearSuspensionTargets(value);
}

void CarCustomizer::SetAllSuspensionTargetsByButton(float strength) {
    if (CarController* car = Car("SetAllSuspensionTargetsByButton")) car->SetAllSuspensionTargets(strength);
}

void CarCustomizer::SetFrontSuspensionDistancesBySlider(float value) {
    if (CarController* car = Car("SetFrontSuspensionDistancesBySlider"))
        car->SetFrontSuspensionDistances(value);
}

void CarCustomizer::SetRearSuspensionDistancesBySlider(float value) {
    if (CarController* car = Car("SetRearSuspensionDistancesBySlider"))
        car->SetRearSuspensionDistances(value);
}

// Values outside 0.5 to 0.95 are held at the nearer end, so 0.3 becomes 0.5.
void CarCustomizer::SetGearShiftingThresholdBySlider(float value) {
    if (CarController* car = Car("SetGearShiftingThresholdBySlider"))
        car->SetGearShiftingThreshold(std::clamp(value, 0.5f, 0.95f));
}

// Limited to 0.1 to 0.9; CheckUIs shows this setting from the car's clutchInertia.
void CarCustomizer::SetClutchThresholdBySlider(float value) {
    if (CarController* car = Car("SetClutchThresholdBySlider"))
        car->SetClutchThreshold(std::clamp(value, 0.1f, 0.9f));
}

// The choice is tested before the car is looked up, so a refused one neither logs nor touches the
// car.
void CarCustomizer::SetDriveTrainModeByDropdown(int32_t choice) {
    // The dropdown lists the biased drivetrain (3) to show it, but it is not a choice.
    if (choice < 0 || choice > 2) return;
    if (CarController* car = Car("SetDriveTrainModeByDropdown")) car->SetDrivetrainMode(choice);
}

void CarCustomizer::SetSteeringSensitivityByToggle(bool on) {
    if (CarController* car = Car("SetSteeringSensitivityByToggle")) car->SetSteeringSensitivity(on);
}

void CarCustomizer::SetCounterSteeringByToggle(bool on) {
    if (CarController* car = Car("SetCounterSteeringByToggle")) car->SetCounterSteering(on);
}

void CarCustomizer::SetNOSByToggle(bool on) {
    if (CarController* car = Car("SetNOSByToggle")) car->SetNOS(on);
}

void CarCustomizer::SetTurboByToggle(bool on) {
    if (CarController* car = Car("SetTurboByToggle")) car->SetTurbo(on);
}

void CarCustomizer::SetExhaustFlameByToggle(bool on) {
    if (CarController* car = Car("SetExhaustFlameByToggle")) car->SetExhaustFlame(on);
}

void CarCustomizer::SetRevLimiterByToggle(bool on) {
    if (CarController* car = Car("SetRevLimiterByToggle")) car->SetRevLimiter(on);
}

void CarCustomizer::SetClutchMarginByToggle(bool on) {
    if (CarController* car = Car("SetClutchMarginByToggle")) car->SetClutchMargin(on);
}

// Spring force is held between 10000 and 100000, the same range as at the rear: a slider at 5000
// sets 10000.
void CarCustomizer::SetFrontSuspensionsSpringForceBySlider(float value) {
    if (CarController* car = Car("SetFrontSuspensionsSpringForceBySlider"))
        car->SetFrontSuspensionsSpringForce(std::clamp(value, 10000.0f, 100000.0f));
}

void CarCustomizer::SetRearSuspensionsSpringForceBySlider(float value) {
    if (CarController* car = Car("SetRearSuspensionsSpringForceBySlider"))
        car->SetRearSuspensionsSpringForce(std::clamp(value, 10000.0f, 100000.0f));
}

// Dampers have a range of their own, a tenth of the springs': 1000 to 10000.
void CarCustomizer::SetFrontSuspensionsSpringDamperBySlider(float value) {
    if (CarController* car = Car("SetFrontSuspensionsSpringDamperBySlider"))
        car->SetFrontSuspensionsSpringDamper(std::clamp(value, 1000.0f, 10000.0f));
}

void CarCustomizer::SetRearSuspensionsSpringDamperBySlider(float value) {
    if (CarController* car = Car("SetRearSuspensionsSpringDamperBySlider"))
        car->SetRearSuspensionsSpringDamper(std::clamp(value, 1000.0f, 10000.0f));
}

// Writes the parsed number to the car and then back into the box, so the player sees what was
// really taken: " 180 " becomes "180", and "fast" becomes "200". Without a car the typed text is
// left alone.
void CarCustomizer::SetMaximumSpeedByInputField(const std::string& text) {
    CarController* car = Car("SetMaximumSpeedByInputField");
    if (!car) return;
    car->maxspeed = StringToFloat(text, kSpeedDefault);
    Mirror(maxSpeed, NumberText(car->maxspeed));
}

// Same round trip as the speed box, with 2000 as the fallback.
void CarCustomizer::SetMaximumTorqueByInputField(const std::string& text) {
    CarController* car = Car("SetMaximumTorqueByInputField");
    if (!car) return;
    car->engineTorque = StringToFloat(text, kTorqueDefault);
    Mirror(maxTorque, NumberText(car->engineTorque));
}

void CarCustomizer::SetMaximumBrakeByInputField(const std::string& text) {
    CarController* car = Car("SetMaximumBrakeByInputField");
    if (!car) return;
    car->brakeTorque = StringToFloat(text, kBrakeDefault);
    Mirror(maxBrake, NumberText(car->brakeTorque));
}

void CarCustomizer::RepairCar() {
    if (CarController* car = Car("RepairCar")) car->Repair();
}

void CarCustomizer::SetESP(bool on) {
    if (CarController* car = Car("SetESP")) car->SetESP(on);
}

void CarCustomizer::SetABS(bool on) {
    if (CarController* car = Car("SetABS")) car->SetABS(on);
}

void CarCustomizer::SetTCS(bool on) {
    if (CarController* car = Car("SetTCS")) car->SetTCS(on);
}

void CarCustomizer::SetSH(bool on) {
    if (CarController* car = Car("SetSH")) car->SetSH(on);
}

void CarCustomizer::SetSHStrength(float value) {
    if (CarController* car = Car("SetSHStrength")) car->SetSHStrength(value);
}

// Needs no player car, since the registry holds the setting; without a registry the toggle has no
// effect.
void CarCustomizer::SetTransmission(bool on) {
    if (auto* registry = GetEngine().Services().Get<VehicleRegistry>()) registry->automaticGear = on;
}

void CarCustomizer::SaveStats() {
    if (CarController* car = Car("SaveStats")) car->SaveTuning();
}

// The controls are refreshed after the car has loaded its tuning; in the other order they would
// show the values it had before.
void CarCustomizer::LoadStats() {
    CarController* car = Car("LoadStats");
    if (!car) return;
    car->LoadTuning();
    CheckUIs();
}

// Clicks first, with or without a car, then resets the car and shows the values it ended up with.
void CarCustomizer::ResetStats() {
    StartSequence(PressButton());
    CarController* car = Car("ResetStats");
    if (!car) return;
    car->ResetTuning();
    CheckUIs();
}

// Reads the whole text as one decimal number, with blanks allowed at both ends, or returns the
// default. "1e3" gives 1000, while "12 km" and "0x10" give the default.
float CarCustomizer::StringToFloat(const std::string& stringValue, float defaultValue) {
    // The cast matters: isspace is undefined for negative char values, which bytes beyond ASCII
    // can have.
    const auto blank = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
    const auto first = std::find_if_not(stringValue.begin(), stringValue.end(), blank);
    const auto last = std::find_if_not(stringValue.rbegin(), stringValue.rend(), blank).base();
    // In empty or all-blank text the forward search stops at the end and the backward one at the
    // beginning, so nothing lies between them.
    if (first >= last) return defaultValue;
    const std::string number(first, last);
    // strtof also reads hexadecimal; only decimal text is a number here.
    if (number.find_first_of("xX") != std::string::npos) return defaultValue;
    char* end = nullptr;
    const float value = std::strtof(number.c_str(), &end);
    // strtof stops at the first character it can't use, so the end must be reached for the text to
    // count. It also accepts "inf" and "nan" and returns infinity for "1e99"; the finite test
    // rejects those.
    if (end != number.c_str() + number.size() || !std::isfinite(value)) return defaultValue;
    return value;
}

}  // namespace kerbside
