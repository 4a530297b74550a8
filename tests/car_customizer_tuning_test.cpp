/*
 * Drives the handlers that CarCustomizer offers its sliders, toggles, dropdowns and buttons, and
 * checks what the car, the widgets, the store or the registry hold afterwards. A table of handlers
 * feeds one parameterized test, so each row runs as its own test in a new GarageScene. The later
 * tests go the other way, from car to controls, and cover text parsing, saved tuning and the
 * sub-menus. Scene tests call Start() before they use car or custom, while the StringToFloat cases
 * need no scene because that function is static.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "support/garage_scene.h"

namespace kerbside::testing {
namespace {

// Namespace-scope constants can be used inside the captureless lambdas of the table below. They
// are plain ints, which is why Pair casts before it indexes the wheels.
constexpr int FL = CarController::kFrontLeft, FR = CarController::kFrontRight;
constexpr int RL = CarController::kRearLeft, RR = CarController::kRearRight;

// A handler with a value, and what the car must hold afterwards.
struct Handler {
    // Also becomes the suffix of the generated test's name, so it must be unique in the table and
    // hold only letters, digits or underscores.
    const char* name;
    // The argument is fixed inside the lambda, which lets handlers taking a float, bool, int or
    // Color share one signature.
    std::function<void(CarCustomizer&)> call;
    // Looks only at the car, not at the widgets, so a row passes on what the handler wrote through
    // to the controller.
    std::function<bool(const CarController&)> reached;
};

// The member pointer picks the setting, so one helper serves camber, suspension and spring checks
// on either axle. Equality is exact: the expected number must be the very float the handler
// stores, with no rounding on the way.
bool Pair(const CarController& car, int a, int b, float WheelSetup::*m, float want) {
    return car.wheels[size_t(a)].*m == want && car.wheels[size_t(b)].*m == want;
}

// Where the expected value differs from the argument, the row pins a limit or a conversion. A gear
// threshold of 0.2 is raised to 0.5 and 1.5 lowered to 0.95; a front spring force of 5000 becomes
// 10000 and a rear damper of 20000 becomes 10000. Wheel slider 3.9 selects model 3, while 3e9,
// which does not fit a 32-bit int, selects model 0. Dropdown entry 3 must leave the car on
// RearWheel.
const Handler kHandlers[] = {
    {"FrontCamber", [](CarCustomizer& c) { c.SetFrontCambersBySlider(-4); },
     [](const CarController& car) {
         // The rear wheel must still have its starting camber of 0, which catches a front handler
         // that writes all four wheels.
         return Pair(car, FL, FR, &WheelSetup::camber, -4) && car.wheels[RL].camber == 0;
     }},
    {"RearCamber", [](CarCustomizer& c) { c.SetRearCambersBySlider(2.5f); },
     [](const CarController& car) {
         // Mirror of the front row: here the front wheel must stay at 0.
         return Pair(car, RL, RR, &WheelSetup::camber, 2.5f) && car.wheels[FL].camber == 0;
     }},
    {"PreviewSmoke", [](CarCustomizer& c) { c.TogglePreviewSmokeByToggle(true); },
     [](const CarController& car) { return car.previewSmoke; }},
    {"PreviewFlame", [](CarCustomizer& c) { c.TogglePreviewExhaustFlameByToggle(true); },
     [](const CarController& car) { return car.previewExhaustFlame; }},
    {"SmokeColor",
     [](CarCustomizer& c) {
         c.SetSmokeColorByColorPicker({1, 0, 0, 1});
     },
     [](const CarController& car) {
         return car.tyreSmokeColor == Color{1, 0, 0, 1};
     }},
    {"HeadlightColor",
     [](CarCustomizer& c) {
         c.SetHeadlightColorByColorPicker({0, 0, 1, 1});
     },
     [](const CarController& car) {
         return car.headlightColor == Color{0, 0, 1, 1};
     }},
    {"WheelsCutTowardZero", [](CarCustomizer& c) { c.ChangeWheelsBySlider(3.9f); },
     [](const CarController& car) { return car.wheelModel == 3; }},
    {"WheelsPastTheList", [](CarCustomizer& c) { c.ChangeWheelsBySlider(3e9f); },
     [](const CarController& car) { return car.wheelModel == 0; }},
    {"FrontTargets", [](CarCustomizer& c) { c.SetFrontSuspensionTargetsBySlider(0.8f); },
     [](const CarController& car) { return Pair(car, FL, FR, &WheelSetup::suspensionTarget, 0.8f); }},
    {"RearTargets", [](CarCustomizer& c) { c.SetRearSuspensionTargetsBySlider(0.3f); },
     [](const CarController& car) { return Pair(car, RL, RR, &WheelSetup::suspensionTarget, 0.3f); }},
    {"AllTargets", [](CarCustomizer& c) { c.SetAllSuspensionTargetsByButton(0.6f); },
     [](const CarController& car) {
         // One call has to reach both axles, so each pair is checked against the same value.
         return Pair(car, FL, FR, &WheelSetup::suspensionTarget, 0.6f) &&
                Pair(car, RL, RR, &WheelSetup::suspensionTarget, 0.6f);
     }},
    {"FrontDistances", [](CarCustomizer& c) { c.SetFrontSuspensionDistancesBySlider(0.3f); },
     [](const CarController& car) { return Pair(car, FL, FR, &WheelSetup::suspensionDistance, 0.3f); }},
    {"RearDistances", [](CarCustomizer& c) { c.SetRearSuspensionDistancesBySlider(0.4f); },
     [](const CarController& car) { return Pair(car, RL, RR, &WheelSetup::suspensionDistance, 0.4f); }},
    {"GearThresholdLow", [](CarCustomizer& c) { c.SetGearShiftingThresholdBySlider(0.2f); },
     [](const CarController& car) { return car.gearShiftingThreshold == 0.5f; }},
    {"GearThresholdHigh", [](CarCustomizer& c) { c.SetGearShiftingThresholdBySlider(1.5f); },
     [](const CarController& car) { return car.gearShiftingThreshold == 0.95f; }},
    {"ClutchThreshold", [](CarCustomizer& c) { c.SetClutchThresholdBySlider(0.6f); },
     [](const CarController& car) { return car.clutchInertia == 0.6f; }},
    {"ClutchThresholdHigh", [](CarCustomizer& c) { c.SetClutchThresholdBySlider(2); },
     [](const CarController& car) { return car.clutchInertia == 0.9f; }},
    {"DrivetrainFront", [](CarCustomizer& c) { c.SetDriveTrainModeByDropdown(0); },
     [](const CarController& car) { return car.drivetrain == Drivetrain::FrontWheel; }},
    {"DrivetrainAll", [](CarCustomizer& c) { c.SetDriveTrainModeByDropdown(2); },
     [](const CarController& car) { return car.drivetrain == Drivetrain::AllWheel; }},
    {"DrivetrainBiasedIsNoChoice", [](CarCustomizer& c) { c.SetDriveTrainModeByDropdown(3); },
     [](const CarController& car) { return car.drivetrain == Drivetrain::RearWheel; }},
    {"SteeringSensitivity", [](CarCustomizer& c) { c.SetSteeringSensitivityByToggle(false); },
     [](const CarController& car) { return !car.steerAngleSensitivityAdjuster; }},
    {"CounterSteering", [](CarCustomizer& c) { c.SetCounterSteeringByToggle(false); },
     [](const CarController& car) { return !car.counterSteering; }},
    {"NOS", [](CarCustomizer& c) { c.SetNOSByToggle(true); },
     [](const CarController& car) { return car.useNOS; }},
    {"Turbo", [](CarCustomizer& c) { c.SetTurboByToggle(true); },
     [](const CarController& car) { return car.useTurbo; }},
    {"ExhaustFlame", [](CarCustomizer& c) { c.SetExhaustFlameByToggle(true); },
     [](const CarController& car) { return car.useExhaustFlame; }},
    {"RevLimiter", [](CarCustomizer& c) { c.SetRevLimiterByToggle(false); },
     [](const CarController& car) { return !car.useRevLimiter; }},
    {"ClutchMargin", [](CarCustomizer& c) { c.SetClutchMarginByToggle(false); },
     [](const CarController& car) { return !car.useClutchMarginAtFirstGear; }},
    {"FrontSpringForce", [](CarCustomizer& c) { c.SetFrontSuspensionsSpringForceBySlider(5000); },
     [](const CarController& car) { return Pair(car, FL, FR, &WheelSetup::springForce, 10000); }},
    {"RearSpringForce", [](CarCustomizer& c) { c.SetRearSuspensionsSpringForceBySlider(60000); },
     [](const CarController& car) { return Pair(car, RL, RR, &WheelSetup::springForce, 60000); }},
    {"FrontSpringDamper", [](CarCustomizer& c) { c.SetFrontSuspensionsSpringDamperBySlider(3000); },
     [](const CarController& car) { return Pair(car, FL, FR, &WheelSetup::springDamper, 3000); }},
    {"RearSpringDamper", [](CarCustomizer& c) { c.SetRearSuspensionsSpringDamperBySlider(20000); },
     [](const CarController& car) { return Pair(car, RL, RR, &WheelSetup::springDamper, 10000); }},
    {"Repair", [](CarCustomizer& c) { c.RepairCar(); },
     [](const CarController& car) { return car.damage == 0; }},
    {"ESP", [](CarCustomizer& c) { c.SetESP(false); }, [](const CarController& car) { return !car.esp; }},
    {"ABS", [](CarCustomizer& c) { c.SetABS(false); }, [](const CarController& car) { return !car.abs; }},
    {"TCS", [](CarCustomizer& c) { c.SetTCS(false); }, [](const CarController& car) { return !car.tcs; }},
    {"SH", [](CarCustomizer& c) { c.SetSH(false); },
     [](const CarController& car) { return !car.steeringHelper; }},
    {"SHStrength", [](CarCustomizer& c) { c.SetSHStrength(0.4f); },
     [](const CarController& car) { return car.steeringHelperStrength == 0.4f; }},
    {"CustomizationMode", [](CarCustomizer& c) { c.SetCustomizationMode(true); },
     [](const CarController& car) { return car.customizationMode; }},
};

// GarageScene already brings the gtest Test base, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class TuningHandlerTest : public GarageScene, public ::testing::WithParamInterface<Handler> {};

TEST_P(TuningHandlerTest, ReachesTheCar) {
    Start();
    // Gives the Repair row something to clear, as its check for zero damage would prove nothing on
    // an undamaged car. The other rows don't look at damage.
    car->damage = 0.5f;
    GetParam().call(*custom);
    EXPECT_TRUE(GetParam().reached(*car));
}

INSTANTIATE_TEST_SUITE_P(Handlers, TuningHandlerTest, ::testing::ValuesIn(kHandlers),
                         [](const ::testing::TestParamInfo<Handler>& h) {
                             return std::string(h.param.name);
                         });

// One text for StringToFloat and the number it must yield; want is 7 where the text has to be
// refused, since the test passes 7 as the default.
struct FieldCase {
    const char* name;
    const char* text;
    float want;
};

class StringToFloatTest : public ::testing::TestWithParam<FieldCase> {};

TEST_P(StringToFloatTest, ReadsTheWholeTextOrGivesTheDefault) {
    // No accepted text in the table is worth 7, so a result of 7 can only mean that the default
    // was used.
    EXPECT_EQ(CarCustomizer::StringToFloat(GetParam().text, 7), GetParam().want);
}

// Blanks round a number are ignored, so "  42\t" gives 42, and an exponent is read, so "1e3" gives
// 1000. Text left over after the number refuses the whole input: "12kmh" gives 7 and not 12.
// Infinity, NaN, hexadecimal and values too large for a float are refused too, so what reaches the
// car from these texts is finite.
INSTANTIATE_TEST_SUITE_P(
    Texts, StringToFloatTest,
    ::testing::Values(FieldCase{"Whole", "250", 250}, FieldCase{"Fraction", "12.5", 12.5f},
                      FieldCase{"Negative", "-3", -3}, FieldCase{"Exponent", "1e3", 1000},
                      FieldCase{"Blanks", "  42\t", 42}, FieldCase{"Empty", "", 7},
                      FieldCase{"OnlyBlanks", "   ", 7}, FieldCase{"Word", "fast", 7},
                      FieldCase{"TrailingText", "12kmh", 7}, FieldCase{"Comma", "12,5", 7},
                      FieldCase{"Infinity", "inf", 7}, FieldCase{"NotANumber", "nan", 7},
                      FieldCase{"Overflow", "1e999", 7}, FieldCase{"Hexadecimal", "0x10", 7}),
    [](const ::testing::TestParamInfo<FieldCase>& c) { return std::string(c.param.name); });

// Each step checks the car first and then the field, because the field must be rewritten from the
// car's value and not keep what was typed: after "fast" it reads "200".
TEST_F(GarageScene, InputFieldsApplyTheNumberOrTheDefaultAndShowTheCarsValue) {
    Start();
    custom->SetMaximumSpeedByInputField("fast");
    EXPECT_EQ(car->maxspeed, 200);
    EXPECT_EQ(custom->maxSpeed->GetText(), "200");
    custom->SetMaximumTorqueByInputField("");
    EXPECT_EQ(car->engineTorque, 2000);
    EXPECT_EQ(custom->maxTorque->GetText(), "2000");
    // Surrounding blanks and a trailing zero vanish on the round trip: the text becomes 3500.5,
    // and the field shows "3500.5".
    custom->SetMaximumBrakeByInputField(" 3500.50 ");
    EXPECT_EQ(car->brakeTorque, 3500.5f);
    EXPECT_EQ(custom->maxBrake->GetText(), "3500.5");
}

TEST_F(GarageScene, CheckUIsMirrorsTheCarWithoutNotifying) {
    Start();
    // Writing straight to the car bypasses the handlers, which leaves the controls out of date
    // until CheckUIs runs. Only the left wheel of each axle is changed, so the axle's slider must
    // take its value from that wheel.
    car->wheels[FL].camber = -2;
    car->wheels[RL].springForce = 55000;
    car->wheels[RL].springDamper = 4200;
    car->clutchInertia = 0.4f;
    car->useTurbo = true;
    car->abs = false;
    car->maxspeed = 262.5f;
    car->drivetrain = Drivetrain::Biased;
    // The transmission toggle mirrors the registry's flag and not a field of the car.
    registry.automaticGear = false;
    int notified = 0;
    // One listener each on a slider, a toggle and a dropdown counts notifications. A refresh that
    // notified would run the change handlers as if the user had moved the controls, and could
    // write back to the car.
    custom->frontCamber->onValueChanged.push_back([&](float) { ++notified; });
    custom->turbo->onValueChanged.push_back([&](bool) { ++notified; });
    custom->drivetrainMode->onValueChanged.push_back([&](int) { ++notified; });

    custom->CheckUIs();
    EXPECT_EQ(custom->frontCamber->GetValue(), -2);
    EXPECT_EQ(custom->rearSuspensionSprings->GetValue(), 55000);
    EXPECT_EQ(custom->rearSuspensionDampers->GetValue(), 4200);
    EXPECT_EQ(custom->clutchThreshold->GetValue(), 0.4f);
    EXPECT_TRUE(custom->turbo->IsOn());
    EXPECT_FALSE(custom->ABS->IsOn());
    EXPECT_FALSE(custom->transmission->IsOn());
    EXPECT_EQ(custom->maxSpeed->GetText(), "262.5");
    // Biased is shown as entry 3, although choosing entry 3 through the handler does not select
    // it.
    EXPECT_EQ(custom->drivetrainMode->GetValue(), 3);
    EXPECT_EQ(notified, 0);
}

TEST_F(GarageScene, ARegisteredPlayerCarFillsTheControls) {
    Start();
    SceneObject& other = world->engine.CreateObject("OtherCar");
    // The object is inactive while its component is added and filled in, so the car's values are
    // already set when activation registers it. Registered earlier, it could fill the controls
    // with its defaults.
    other.SetActive(false);
    auto& second = other.AddComponent<CarController>();
    second.useNOS = true;
    second.wheels[FL].camber = 5;
    other.SetActive(true);
    // An ASSERT, since the control checks below mean nothing unless the second car has become the
    // player's. CheckUIs is not called here: registration alone must refresh the controls.
    ASSERT_EQ(registry.PlayerCar(), &second);
    EXPECT_TRUE(custom->NOS->IsOn());
    EXPECT_EQ(custom->frontCamber->GetValue(), 5);
}

// Sets the flag both ways, so the result can't come from its starting value.
TEST_F(GarageScene, TransmissionIsThePackageSetting) {
    Start();
    custom->SetTransmission(false);
    EXPECT_FALSE(registry.automaticGear);
    custom->SetTransmission(true);
    EXPECT_TRUE(registry.automaticGear);
}

TEST_F(GarageScene, SavedTuningComesBackAndResetGoesToTheTemplate) {
    Start();
    // Copies just the VehicleTuning part of the controller by value, so later changes to the car
    // leave this snapshot alone.
    const VehicleTuning built = *car;
    custom->SetFrontCambersBySlider(-6);
    custom->SaveStats();
    EXPECT_TRUE(Store().HasKey("Vehicle.PlayerCar.maxspeed"));
    // Moves the camber off the saved -6, so that LoadStats has a difference to undo; both the car
    // and its slider must return to -6.
    custom->SetFrontCambersBySlider(1);
    custom->LoadStats();
    EXPECT_EQ(car->wheels[FL].camber, -6);
    EXPECT_EQ(custom->frontCamber->GetValue(), -6);

    custom->ResetStats();
    // The cast limits the comparison to the tuning fields and leaves out the controller's other
    // state. It covers all that VehicleTuning's equality compares, not only the camber changed
    // here.
    EXPECT_TRUE(static_cast<const VehicleTuning&>(*car) == built);
    EXPECT_EQ(custom->frontCamber->GetValue(), 0);
    EXPECT_TRUE(sound->ActiveSelf());
}

TEST_F(GarageScene, OpenMenuShowsOneSubMenuAndTogglesItAgain) {
    Start();
    // Starts from a known state with one sub-menu showing, so that the switch to the colours menu
    // has something to close.
    for (SceneObject* menu : {wheelsMenu, configurationMenu, assistsMenu, colorsMenu}) menu->SetActive(false);
    wheelsMenu->SetActive(true);
    custom->OpenMenu(colorsMenu);
    for (SceneObject* menu : {wheelsMenu, configurationMenu, assistsMenu}) EXPECT_FALSE(menu->ActiveSelf());
    EXPECT_TRUE(colorsMenu->ActiveSelf());
    // Opening the menu that is already showing closes it, and no other takes its place.
    custom->OpenMenu(colorsMenu);
    EXPECT_FALSE(colorsMenu->ActiveSelf());

    custom->OpenMenu(wheelsMenu);
    // Activated directly, because OpenMenu would have closed the wheels menu. With two showing,
    // CloseAllMenus must close this one and leave the wheels menu open.
    configurationMenu->SetActive(true);
    custom->CloseAllMenus();
    EXPECT_TRUE(wheelsMenu->ActiveSelf());
    for (SceneObject* menu : {configurationMenu, assistsMenu, colorsMenu}) EXPECT_FALSE(menu->ActiveSelf());
}

}  // namespace
}  // namespace kerbside::testing
