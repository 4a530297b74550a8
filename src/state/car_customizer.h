#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/behaviour.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/ui_components.h"

namespace kerbside {

class CarController;

// The coin wallet of the running scene: the stored "TotalCurrency" is the truth, and the balance
// in memory and on screen follows it every frame. In both scenes it also puts the stored
// performance upgrades on the car; in the garage it sells them and answers the tuning controls.
//   state/car_customizer.cpp            fields and reflection, the wallet, set-up and the frame
//   garage/car_customizer_upgrades.cpp  the upgrade loader, choosing and buying upgrades
//   garage/car_customizer_tuning.cpp    the tuning handlers, sub-menus and CheckUIs
class CarCustomizer : public Behaviour {
    KERBSIDE_TYPE(CarCustomizer)
public:
    // The scene's wallet, looked up (never created) when the cache is empty or stale.
    static CarCustomizer* Instance();

    // Scene references, in the order the scene fills them.
    Ref<SceneObject> wheelsMenu;
    Ref<SceneObject> configurationMenu;
    Ref<SceneObject> steeringAssistancesMenu;
    Ref<SceneObject> colorsMenu;

    // Tuning controls, mirrored from the car by CheckUIs.
    Ref<Slider> frontCamber, rearCamber;
    Ref<Slider> frontSuspensionDistances, rearSuspensionDistances;
    Ref<Slider> frontSuspensionDampers, rearSuspensionDampers;
    Ref<Slider> frontSuspensionSprings, rearSuspensionSprings;
    Ref<Slider> gearShiftingThreshold, clutchThreshold;
    Ref<Toggle> TCS, ABS, ESP, SH;
    Ref<Toggle> counterSteering, steeringSensitivity;
    Ref<Toggle> NOS, turbo, exhaustFlame, revLimiter, clutchMargin;
    Ref<Toggle> transmission;
    Ref<InputField> maxSpeed, maxBrake, maxTorque;
    Ref<Dropdown> drivetrainMode;

    // The level texts: 0 race, 1 brake, 2 engine.
    std::vector<Ref<Text>> LevelText;
    int32_t Race = 1;
    int32_t Brake = 1;
    int32_t Engine = 1;

    // May be negative after collision penalties.
    int32_t TotalMoney = 0;
    Ref<Text> MoneyText;
    Ref<Text> NoMoneyText;
    Ref<Text> TotalPurchasePrice;
    Ref<Button> UpgradeButton;

    int32_t RacePrice = 500;
    int32_t BrakePrice = 500;
    int32_t EnginePrice = 500;
    int32_t RacePriceTotal = 0;
    int32_t BrakePriceTotal = 0;
    int32_t EnginePriceTotal = 0;

    // The four upgrade choices; each animator has "IsPress", the buy button's "IsClick".
    Ref<SceneObject> RaceButton;
    Ref<SceneObject> BrakeButton;
    Ref<SceneObject> EngineButton;
    Ref<SceneObject> NosButton;
    Ref<SceneObject> UpgradeButtn;
    Ref<SceneObject> ButtonSound;
    // The chosen upgrade: empty until one is chosen, kept after a purchase.
    std::string WhichButtonClick;

    static constexpr const char* kCoinsKey = "TotalCurrency";
    static constexpr int32_t kMaxLevel = 5;
    static constexpr float kRaceStep = 40, kBrakeStep = 8000, kEngineStep = 400;

    // The balance in memory and on screen from the stored coins.
    void RefreshWallet();

    // Upgrades: "RaceButton", "BrakeButton", "EngineButton" or "NosButton".
    void UpgradeAnimHandler(const std::string& WhichButtonUpgrade);
    // Buys the next level of the chosen upgrade.
    void OnUpGradesClick();

    // Fills the tuning controls from the active car; nothing without one.
    void CheckUIs();
    void OpenMenu(Ref<SceneObject> activeMenu);
    void CloseAllMenus();

    // Tuning handlers, one per control, each on the active car's customization operations.
    void SetCustomizationMode(bool state);
    void SetFrontCambersBySlider(float value);
    void SetRearCambersBySlider(float value);
    void TogglePreviewSmokeByToggle(bool on);
    void TogglePreviewExhaustFlameByToggle(bool on);
    void SetSmokeColorByColorPicker(Color color);
    void SetHeadlightColorByColorPicker(Color color);
    void ChangeWheelsBySlider(float value);
    void SetFrontSuspensionTargetsBySlider(float value);
    void SetRearSuspensionTargetsBySlider(float value);
    void SetAllSuspensionTargetsByButton(float strength);
    void SetFrontSuspensionDistancesBySlider(float value);
    void SetRearSuspensionDistancesBySlider(float value);
    void SetGearShiftingThresholdBySlider(float value);
    void SetClutchThresholdBySlider(float value);
    void SetDriveTrainModeByDropdown(int32_t choice);
    void SetSteeringSensitivityByToggle(bool on);
    void SetCounterSteeringByToggle(bool on);
    void SetNOSByToggle(bool on);
    void SetTurboByToggle(bool on);
    void SetExhaustFlameByToggle(bool on);
    void SetRevLimiterByToggle(bool on);
    void SetClutchMarginByToggle(bool on);
    void SetFrontSuspensionsSpringForceBySlider(float value);
    void SetRearSuspensionsSpringForceBySlider(float value);
    void SetFrontSuspensionsSpringDamperBySlider(float value);
    void SetRearSuspensionsSpringDamperBySlider(float value);
    void SetMaximumSpeedByInputField(const std::string& text);
    void SetMaximumTorqueByInputField(const std::string& text);
    void SetMaximumBrakeByInputField(const std::string& text);
    void RepairCar();
    void SetESP(bool on);
    void SetABS(bool on);
    void SetTCS(bool on);
    void SetSH(bool on);
    void SetSHStrength(float value);
    void SetTransmission(bool on);
    void SaveStats();
    void LoadStats();
    void ResetStats();

    // The number in the text in the device's number format, or defaultValue when it is none.
    static float StringToFloat(const std::string& stringValue, float defaultValue);

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    Sequence UpgradesC();
    Sequence UpgradeAnimButton();
    Sequence NoMoneyAvailable();
    Sequence PressButton();

    // The active player car; logs once per behaviour when there is none.
    CarController* Car(const char* operation);
    // The same without the log, where no car is an ordinary case.
    CarController* PlayerCar();
    // A car value as the input fields show it: up to seven significant digits, no trailing zeros.
    static std::string NumberText(float value);

    static inline Ref<CarCustomizer> instance;
    bool noCarLogged_ = false;
};

}  // namespace kerbside
