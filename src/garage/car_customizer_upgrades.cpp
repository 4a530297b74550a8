/*
 * Restores and sells the race, brake and engine upgrades of the car. One description of an
 * upgrade, made of references into the customizer, lets the same code serve all three. UpgradesC
 * puts the stored values on the car shortly after the scene opens. UpgradeAnimHandler records
 * which button was chosen, and OnUpGradesClick buys a level for that choice, so a choice has to
 * come first. A purchase writes coins, level and car value to the prefs store.
 */
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>

#include "platform/engine/animator.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/store/prefs_store.h"
#include "platform/vehicle/car_controller.h"
#include "state/car_customizer.h"
#include "state/coin_balance.h"
#include "state/scene_refs.h"
#include "state/shop_values.h"

namespace kerbside {

namespace {

// One of the three upgrades, as the customizer's own fields.
struct Upgrade {
    // The reference members write straight through to the customizer, so an Upgrade is built for
    // one call and must not outlive it.
    int32_t& level;
    int32_t unitPrice;
    int32_t& priceTotal;
    const char* levelKey;
    // A pointer to member, so one buying path can change whichever tuning value the upgrade is
    // for.
    float VehicleTuning::*carValue;
    float step;
    const char* carKey;
    // Index into the customizer's LevelText list; Entry copes with a list that is too short.
    size_t levelText;
    const Ref<InputField>& field;
    const Ref<SceneObject>& button;
};

// "NosButton", an empty choice and unknown names give nothing, and the callers then stop.
std::optional<Upgrade> UpgradeNamed(CarCustomizer& c, const std::string& choice) {
    if (choice == "RaceButton")
        return Upgrade{
            c.Race,        c.RacePrice, c.RacePriceTotal, "RaceLevel", &VehicleTuning::maxspeed, c.kRaceStep,
            "VehicleRace", 0,           c.maxSpeed,       c.RaceButton};
    if (choice == "BrakeButton")
        return Upgrade{c.Brake,
                       c.BrakePrice,
                       c.BrakePriceTotal,
                       "BrakeLevel",
                       &VehicleTuning::brakeTorque,
                       c.kBrakeStep,
                       "VehicleBrake",
                       1,
                       c.maxBrake,
                       c.BrakeButton};
    if (choice == "EngineButton")
        return Upgrade{c.Engine,
                       c.EnginePrice,
                       c.EnginePriceTotal,
                       "EngineLevel",
                       &VehicleTuning::engineTorque,
                       c.kEngineStep,
                       "VehicleEngine",
                       2,
                       c.maxTorque,
                       c.EngineButton};
    return std::nullopt;
}

void SetPress(const Ref<SceneObject>& button, bool pressed) {
    if (Animator* animator = button ? button->GetComponent<Animator>() : nullptr)
        animator->SetBool("IsPress", pressed);
}

// The qualified call reaches the overload that takes a string instead of coming back to this one.
void SetText(const Ref<Text>& text, int32_t number) {
    kerbside::SetText(text, std::to_string(number));
}

// The stored whole number of a car value, cut toward zero and held to the stored type's range.
int32_t WholeNumber(float value) {
    // Worked in double because a float cannot hold INT32_MAX exactly. 2500.7 gives 2500, -3.9
    // gives -3 and 3e9 gives INT32_MAX.
    const double cut = std::trunc(double(value));
    // The negated comparison also catches NaN, which compares false with everything; it becomes 0.
    if (!(cut > double(INT32_MIN))) return std::isnan(cut) ? 0 : INT32_MIN;
    return cut < double(INT32_MAX) ? int32_t(cut) : INT32_MAX;
}

// The empty entry is static so that the returned reference stays valid after the call.
const Ref<Text>& Entry(const std::vector<Ref<Text>>& list, size_t i) {
    static const Ref<Text> none;
    return i < list.size() ? list[i] : none;
}

}  // namespace

Sequence CarCustomizer::UpgradesC() {
    const std::string& scene = GetEngine().ActiveSceneName();
    if (scene != "Sample" && scene != "MAINSCENE") co_return;
    // The scene name is a reference and is not used after this wait; the car is looked up only
    // once the wait is over.
    co_await WaitSeconds{1};
    CarController* car = Car("UpgradesC");
    if (!car) co_return;
    PrefsStore& prefs = Prefs();
    // The stored absolute values, not the levels, are what the car takes.
    if (prefs.HasKey("VehicleBrake")) car->brakeTorque = float(prefs.GetInt("VehicleBrake"));
    // Without a stored value the car keeps the one it came with.
    if (prefs.HasKey("VehicleEngine")) car->engineTorque = float(prefs.GetInt("VehicleEngine"));
    if (prefs.HasKey("VehicleRace")) car->maxspeed = float(prefs.GetInt("VehicleRace"));

    Log& log = GetLog();
    // With no stored level the field keeps its value, and the total is still worked out from it.
    // Of the three totals, this one alone goes to the shared price text here.
    if (const std::optional<int32_t> level = StoredLevel(prefs, "RaceLevel", log)) {
        Race = *level;
        SetText(Entry(LevelText, 0), Race);
        RacePriceTotal = RacePrice * Race;
        log.Write(std::to_string(RacePriceTotal));
        SetText(TotalPurchasePrice, RacePriceTotal);
    } else {
        RacePriceTotal = RacePrice * Race;
    }
    if (const std::optional<int32_t> level = StoredLevel(prefs, "BrakeLevel", log)) {
        Brake = *level;
        SetText(Entry(LevelText, 1), Brake);
    }
    BrakePriceTotal = Brake * BrakePrice;
    if (const std::optional<int32_t> level = StoredLevel(prefs, "EngineLevel", log)) {
        Engine = *level;
        SetText(Entry(LevelText, 2), Engine);
    }
    EnginePriceTotal = Engine * EnginePrice;
}

void CarCustomizer::UpgradeAnimHandler(const std::string& WhichButtonUpgrade) {
    if (UpgradeButton) UpgradeButton->interactable = true;
    if (TotalPurchasePrice) TotalPurchasePrice->enabled = true;
    // All four are released first, so at most one button is left pressed.
    for (const Ref<SceneObject>* button : {&EngineButton, &RaceButton, &BrakeButton, &NosButton})
        SetPress(*button, false);
    StartSequence(UpgradeAnimButton());
    WhichButtonClick = WhichButtonUpgrade;
    if (WhichButtonClick.empty()) return;
    // This button has a pressed state but no level or price here, so the price text is left as it
    // was.
    if (WhichButtonClick == "NosButton") {
        SetPress(NosButton, true);
        return;
    }
    std::optional<Upgrade> upgrade = UpgradeNamed(*this, WhichButtonClick);
    if (!upgrade) return;
    SetPress(upgrade->button, true);
    // The total is unit price times current level: at 500 a unit, level 3 shows 1500.
    upgrade->priceTotal = upgrade->level * upgrade->unitPrice;
    SetText(TotalPurchasePrice, upgrade->priceTotal);
    StartSequence(PressButton());
}

void CarCustomizer::OnUpGradesClick() {
    std::optional<Upgrade> upgrade = UpgradeNamed(*this, WhichButtonClick);
    if (!upgrade) return;
    CarController* car = Car("OnUpGradesClick");
    if (!car) return;
    StartSequence(PressButton());
    if (TotalMoney < upgrade->priceTotal) {
        StartSequence(NoMoneyAvailable());
        return;
    }
    // At kMaxLevel the purchase stops here, before coins, level or car value are touched.
    if (upgrade->level > kMaxLevel - 1) return;

    // Widened before it is negated, so the sign change cannot overflow 32 bits.
    TotalMoney = ChangedBalance(TotalMoney, -int64_t(upgrade->priceTotal));
    PrefsStore& prefs = Prefs();
    prefs.SetInt(kCoinsKey, TotalMoney);
    SetText(MoneyText, TotalMoney);

    upgrade->level += 1;
    // The buyer has paid the old total; this is the price of the next level. At 500 a unit, going
    // from level 2 to 3 takes 1000 and then shows 1500.
    upgrade->priceTotal = upgrade->unitPrice * upgrade->level;
    prefs.SetInt(upgrade->levelKey, upgrade->level);
    SetText(TotalPurchasePrice, upgrade->priceTotal);
    SetText(Entry(LevelText, upgrade->levelText), upgrade->level);

    // A reference into the car itself, so the step takes effect at once. From 2500.5 with a step
    // of 100 the car gets 2600.5, and the store gets 2600, which UpgradesC reads back.
    float& value = car->*upgrade->carValue;
    value += upgrade->step;
    prefs.SetInt(upgrade->carKey, WholeNumber(value));
    if (upgrade->field) upgrade->field->SetText(NumberText(value));
}

Sequence CarCustomizer::UpgradeAnimButton() {
    Animator* animator = UpgradeButtn ? UpgradeButtn->GetComponent<Animator>() : nullptr;
    if (animator) animator->SetBool("IsClick", true);
    co_await WaitSeconds{1};
    // The animator went with its object if that was destroyed meanwhile.
    animator = UpgradeButtn ? UpgradeButtn->GetComponent<Animator>() : nullptr;
    if (animator) animator->SetBool("IsClick", false);
}

// The text is checked again after the wait, since it may have been destroyed in those three
// seconds.
Sequence CarCustomizer::NoMoneyAvailable() {
    if (NoMoneyText) NoMoneyText->enabled = true;
    co_await WaitSeconds{3};
    if (NoMoneyText) NoMoneyText->enabled = false;
}

Sequence CarCustomizer::PressButton() {
    if (ButtonSound) ButtonSound->SetActive(true);
    co_await WaitSeconds{0.7};
    if (ButtonSound) ButtonSound->SetActive(false);
}

}  // namespace kerbside
