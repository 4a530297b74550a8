#include "state/car_customizer.h"

namespace kerbside {

// TODO(garage): stubs until the tuning lands.
void CarCustomizer::CheckUIs() {}
void CarCustomizer::OpenMenu(Ref<SceneObject>) {}
void CarCustomizer::CloseAllMenus() {}
void CarCustomizer::SetCustomizationMode(bool) {}
void CarCustomizer::SetFrontCambersBySlider(float) {}
void CarCustomizer::SetRearCambersBySlider(float) {}
void CarCustomizer::TogglePreviewSmokeByToggle(bool) {}
void CarCustomizer::TogglePreviewExhaustFlameByToggle(bool) {}
void CarCustomizer::SetSmokeColorByColorPicker(Color) {}
void CarCustomizer::SetHeadlightColorByColorPicker(Color) {}
void CarCustomizer::ChangeWheelsBySlider(float) {}
void CarCustomizer::SetFrontSuspensionTargetsBySlider(float) {}
void CarCustomizer::SetRearSuspensionTargetsBySlider(float) {}
void CarCustomizer::SetAllSuspensionTargetsByButton(float) {}
void CarCustomizer::SetFrontSuspensionDistancesBySlider(float) {}
void CarCustomizer::SetRearSuspensionDistancesBySlider(float) {}
void CarCustomizer::SetGearShiftingThresholdBySlider(float) {}
void CarCustomizer::SetClutchThresholdBySlider(float) {}
void CarCustomizer::SetDriveTrainModeByDropdown(int32_t) {}
void CarCustomizer::SetSteeringSensitivityByToggle(bool) {}
void CarCustomizer::SetCounterSteeringByToggle(bool) {}
void CarCustomizer::SetNOSByToggle(bool) {}
void CarCustomizer::SetTurboByToggle(bool) {}
void CarCustomizer::SetExhaustFlameByToggle(bool) {}
void CarCustomizer::SetRevLimiterByToggle(bool) {}
void CarCustomizer::SetClutchMarginByToggle(bool) {}
void CarCustomizer::SetFrontSuspensionsSpringForceBySlider(float) {}
void CarCustomizer::SetRearSuspensionsSpringForceBySlider(float) {}
void CarCustomizer::SetFrontSuspensionsSpringDamperBySlider(float) {}
void CarCustomizer::SetRearSuspensionsSpringDamperBySlider(float) {}
void CarCustomizer::SetMaximumSpeedByInputField(const std::string&) {}
void CarCustomizer::SetMaximumTorqueByInputField(const std::string&) {}
void CarCustomizer::SetMaximumBrakeByInputField(const std::string&) {}
void CarCustomizer::RepairCar() {}
void CarCustomizer::SetESP(bool) {}
void CarCustomizer::SetABS(bool) {}
void CarCustomizer::SetTCS(bool) {}
void CarCustomizer::SetSH(bool) {}
void CarCustomizer::SetSHStrength(float) {}
void CarCustomizer::SetTransmission(bool) {}
void CarCustomizer::SaveStats() {}
void CarCustomizer::LoadStats() {}
void CarCustomizer::ResetStats() {}
float CarCustomizer::StringToFloat(const std::string&, float) { return 0; }
CarController* CarCustomizer::Car(const char*) { return nullptr; }

}  // namespace kerbside
