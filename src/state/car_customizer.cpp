#include "state/car_customizer.h"

#include <string>

#include "platform/engine/engine.h"
#include "platform/store/prefs_store.h"
#include "platform/vehicle/vehicle_registry.h"
#include "state/shared_flags.h"

namespace kerbside {

KERBSIDE_REFLECT(CarCustomizer, Behaviour) {
    KERBSIDE_FIELDS(wheelsMenu, configurationMenu, steeringAssistancesMenu, colorsMenu, frontCamber, rearCamber,
                    frontSuspensionDistances, rearSuspensionDistances, frontSuspensionDampers,
                    rearSuspensionDampers, frontSuspensionSprings, rearSuspensionSprings, gearShiftingThreshold,
                    clutchThreshold, TCS, ABS, ESP, SH, counterSteering, steeringSensitivity, NOS, turbo,
                    exhaustFlame, revLimiter, clutchMargin, transmission, maxSpeed, maxBrake, maxTorque,
                    drivetrainMode, LevelText, Race, Brake, Engine, TotalMoney, MoneyText, NoMoneyText,
                    TotalPurchasePrice, UpgradeButton, RacePrice, BrakePrice, EnginePrice, RacePriceTotal,
                    BrakePriceTotal, EnginePriceTotal, RaceButton, BrakeButton, EngineButton, NosButton,
                    UpgradeButtn, ButtonSound, WhichButtonClick);
    KERBSIDE_OPS(Instance, UpgradeAnimHandler, OnUpGradesClick, CheckUIs, OpenMenu, CloseAllMenus,
                 SetCustomizationMode, SetFrontCambersBySlider, SetRearCambersBySlider, TogglePreviewSmokeByToggle,
                 TogglePreviewExhaustFlameByToggle, SetSmokeColorByColorPicker, SetHeadlightColorByColorPicker,
                 ChangeWheelsBySlider, SetFrontSuspensionTargetsBySlider, SetRearSuspensionTargetsBySlider,
                 SetAllSuspensionTargetsByButton, SetFrontSuspensionDistancesBySlider,
                 SetRearSuspensionDistancesBySlider, SetGearShiftingThresholdBySlider, SetClutchThresholdBySlider,
                 SetDriveTrainModeByDropdown, SetSteeringSensitivityByToggle, SetCounterSteeringByToggle,
                 SetNOSByToggle, SetTurboByToggle, SetExhaustFlameByToggle, SetRevLimiterByToggle,
                 SetClutchMarginByToggle, SetFrontSuspensionsSpringForceBySlider,
                 SetRearSuspensionsSpringForceBySlider, SetFrontSuspensionsSpringDamperBySlider,
                 SetRearSuspensionsSpringDamperBySlider, SetMaximumSpeedByInputField, SetMaximumTorqueByInputField,
                 SetMaximumBrakeByInputField, RepairCar, SetESP, SetABS, SetTCS, SetSH, SetSHStrength,
                 SetTransmission, SaveStats, LoadStats, ResetStats);
    KERBSIDE_ROUTINES(UpgradesC, UpgradeAnimButton, NoMoneyAvailable, PressButton);
    // The cache is static and outlives any one object, so the reset empties it and the next
    // Instance call searches again.
    t.Reset([] { instance = nullptr; });
}

// Null without a running engine or when the scene has no wallet. A failed search leaves the cache
// empty, so the next call tries again.
CarCustomizer* CarCustomizer::Instance() {
    if (!instance) {
        // The namespace is spelled out because inside this class plain Engine means the int32_t
        // upgrade level.
        if (kerbside::Engine* engine = kerbside::Engine::Current())
            instance = engine->FindObjectOfType<CarCustomizer>();
    }
    return instance.Get();
}

void CarCustomizer::Awake() {
    // The package fills the controls whenever a player car registers; the listener goes with us.
    if (auto* registry = GetEngine().Services().Get<VehicleRegistry>()) {
        // The callback holds a Ref, not a bare this, so it can test that the wallet still exists
        // before it calls CheckUIs.
        Ref<CarCustomizer> self(this);
        registry->OnPlayerCarRegistered(
            [self](CarController&) {
                if (self) self->CheckUIs();
            },
            this);
    }
}

void CarCustomizer::Start() {
    // Covers a car that is already active; one that registers later reaches CheckUIs through the
    // listener from Awake.
    CheckUIs();
    RefreshWallet();
    StartSequence(UpgradesC());
}

void CarCustomizer::Update() {
    RefreshWallet();
    if (SharedFlags::IsRaceAnim) {
        // The upgrades panel opens with nothing chosen.
        SharedFlags::IsRaceAnim = false;
        if (UpgradeButton) UpgradeButton->interactable = false;
        if (TotalPurchasePrice) TotalPurchasePrice->enabled = false;
    }
}

void CarCustomizer::RefreshWallet() {
    // A missing key counts as 0 coins. The balance is updated even when no text is assigned, and a
    // negative one is shown with its sign, as "-50".
    TotalMoney = Prefs().GetInt(kCoinsKey, 0);
    if (MoneyText) MoneyText->text = std::to_string(TotalMoney);
}

}  // namespace kerbside
