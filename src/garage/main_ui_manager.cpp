/*
 * Runs the garage's shop for tyres, back bumpers, lights and hats, and switches its cameras. The
 * four kinds share one path: PartOf gathers the fields and store keys of a kind, SetUpPanel fills
 * its buttons, and a click goes through SelectOrPurchase, which releases the old item and fits the
 * new one. The prefs store holds what is owned, what is fitted and the coins, so choices last
 * between visits. Item numbers count from 1, while the lists count from 0.
 */
#include "garage/main_ui_manager.h"

#include <string>

#include "platform/engine/animator.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/store/prefs_store.h"
#include "state/car_customizer.h"
#include "state/coin_balance.h"
#include "state/game_manager.h"
#include "state/scene_refs.h"
#include "state/shop_values.h"

namespace kerbside {

KERBSIDE_REFLECT(MainUIManager, Behaviour) {
    KERBSIDE_FIELDS(Tyre);
    // Textures are exposed as a list of their names; an empty slot gives a missing value, so
    // positions still match the list.
    t.Property("TyreTexture", ArgKind::Other, [](MainUIManager& m) {
        ValueList names;
        for (const auto& texture : m.TyreTexture) names.push_back(texture ? Value(texture->name) : Value());
        return Value(std::move(names));
    });
    KERBSIDE_STATICS(IsBackFromGarage, IsCamOn);
    KERBSIDE_FIELDS(MainCam, RotateCam, AnimatedCam, ButtonSound, WitchHatBtns, WhichLightButton,
                    WhichBackBumperButton, WhichTyreButton, WitchHats, WhichLight, WhichBackBumper,
                    CurrentHatShowing, CurrentLightShowing, CurrentBackBumperShowing, CurrentTyreShowing,
                    NotEnoughMoneyText, TotalMoneyText);
    KERBSIDE_OPS(SelectOrPurchaseTyre, SelectOrPurchaseHats, SelectOrPurchaseBackBumper, SelectOrPurchaseLight,
                 CamHandling, SlectTyreInternal, SlectHatInternal, SlectBackBumperInternal, SlectLightInternal);
    KERBSIDE_ROUTINES(PressButton, NotEnoughMoney, CamraHandler);
}

// What sets one kind of part apart from the others. It holds references into the manager, so a
// change to current through one Part is seen by the next one PartOf builds.
struct MainUIManager::Part {
    // Starts the item's store keys, as in "Tyre3IsUnlocked".
    const char* prefix;
    const char* fittedKey;
    std::vector<Ref<Button>>& buttons;
    // Null for tyres: they are fitted by texture.
    std::vector<Ref<SceneObject>>* models;
    // Names the list in log messages.
    const char* modelsField;
    // Number of the fitted item, counted from 1.
    int32_t& current;
};

namespace {

// Ownership is this exact text in the store; any other text, or none, counts as not owned.
constexpr const char* kOwned = "Yes";
const Color kFittedLabel{0, 0, 0, 1};
const Color kOwnedLabel{1, 1, 1, 1};

// The camera commands with their animator flags, in the order "Back" clears them.
struct CamCommand {
    const char* command;
    const char* flag;
};
// CamHandling matches the command and sets the flag beside it, so a further close-up needs just a
// row here.
constexpr CamCommand kCamCommands[] = {{"Tyre", "IsTyre"},
                                       {"FrontBumper", "IsFrontBumper"},
                                       {"BackBumper", "IsBackBumper"},
                                       {"Light", "IsLight"}};

SceneObject* Child(Button* button, const char* name) {
    return button ? button->Owner().FindChild(name) : nullptr;
}

// A button's "Select" or "Price" text: the first text on the child or below it. The child must be
// switched on itself; the part panel round it is still closed as the garage starts.
Text* ChildText(Button* button, const char* name) {
    SceneObject* child = Child(button, name);
    return child && child->ActiveSelf() ? child->GetComponentInChildren<Text>(true) : nullptr;
}

// A missing button or child is passed over, so a panel may lack some of these parts.
void ShowChild(Button* button, const char* name, bool shown) {
    if (SceneObject* child = Child(button, name)) child->SetActive(shown);
}

bool ValidItem(int32_t number) {
    return number >= 1 && number <= MainUIManager::kItems;
}

}  // namespace

// Hat is returned after the switch, so the function returns a Part on every path.
MainUIManager::Part MainUIManager::PartOf(Kind kind) {
    switch (kind) {
        case Kind::Tyre:
            return {"Tyre", "CurrentTyre", WhichTyreButton, nullptr, "TyreTexture", CurrentTyreShowing};
        case Kind::BackBumper:
            return {"BackBumper",     "CurrentBackBumper", WhichBackBumperButton,
                    &WhichBackBumper, "WhichBackBumper",   CurrentBackBumperShowing};
        case Kind::Light:
            return {"Light",     "CurrentLight", WhichLightButton,
                    &WhichLight, "WhichLight",   CurrentLightShowing};
        case Kind::Hat:
            break;
    }
    return {"Hat", "CurrentHat", WitchHatBtns, &WitchHats, "WitchHats", CurrentHatShowing};
}

namespace {

Button* ButtonOf(const std::vector<Ref<Button>>& buttons, int32_t number) {
    // For number 0 this wraps to a huge index, but the test below rejects the number before the
    // index is used.
    const size_t i = size_t(number - 1);
    return number >= 1 && i < buttons.size() ? buttons[i].Get() : nullptr;
}

// "Light", 3 and "Price" give "Light3Price". These strings are the saved progress, so changing
// their form would lose what players own.
std::string ItemKey(const char* prefix, int32_t number, const char* suffix) {
    return prefix + std::to_string(number) + suffix;
}

}  // namespace

void MainUIManager::Start() {
    for (Kind kind : {Kind::Tyre, Kind::BackBumper, Kind::Light, Kind::Hat}) SetUpPanel(kind);
}

void MainUIManager::SetUpPanel(Kind kind) {
    Part part = PartOf(kind);
    PrefsStore& prefs = Prefs();
    // A store with no fitted item gives 0, which is no valid number, so a new player also ends up
    // with item 1.
    part.current = prefs.GetInt(part.fittedKey, 0);
    // A stored number outside the seven items would fit nothing: fit item 1, as the driving scene does.
    if (!ValidItem(part.current)) {
        GetLog().Write(std::string("Stored ") + part.fittedKey + " " + std::to_string(part.current) +
                       " is not a part number; part 1 is fitted");
        part.current = 1;
    }
    // Buttons may be missing from the list; the remaining items are still set up.
    for (int32_t n = 1; n <= kItems; ++n) {
        Button* button = ButtonOf(part.buttons, n);
        if (!button) continue;
        Text* label = ChildText(button, "Select");
        if (prefs.GetText(ItemKey(part.prefix, n, "IsUnlocked")) == kOwned) {
            ShowChild(button, "Select", true);
            if (label) label->text = "SELECT";
            ShowChild(button, "Price", false);
        } else {
            if (label) label->text = "BUY";
            // Switched on before the text is looked up, because ChildText finds nothing on a child
            // that is off.
            ShowChild(button, "Price", true);
            if (Text* price = ChildText(button, "Price"))
                price->text = std::to_string(
                    StoredPrice(prefs, ItemKey(part.prefix, n, "Price"), GameManager::ItemPrice(n), GetLog()));
        }
    }
    // Comes last because it overwrites the fitted item's label from the loop with "SELECTED". It
    // also stores the number, so a corrected one replaces the bad one.
    Fit(kind);
}

// Shows the current item on the car, marks its button and stores its number. It does not undo the
// previous item; Release has to do that before current changes.
void MainUIManager::Fit(Kind kind) {
    Part part = PartOf(kind);
    const int32_t c = part.current;
    if (kind == Kind::Hat) GetLog().Write("vv " + std::to_string(c));
    if (part.models) {
        if (SceneObject* model = SceneEntry(*part.models, c - 1, "MainUIManager", part.modelsField, GetLog()))
            model->SetActive(true);
    } else if (Tyre) {
        // Computed before the number is checked, but used only after ValidItem and the size test
        // have passed.
        const size_t i = size_t(c - 1);
        if (ValidItem(c) && i < TyreTexture.size() && TyreTexture[i])
            Tyre->mainTexture = TyreTexture[i];
        else
            GetLog().Write("MainUIManager.TyreTexture has no entry " + std::to_string(c - 1));
    }
    if (Button* button = ButtonOf(part.buttons, c)) {
        // The fitted item cannot be clicked again until Release turns its button back on.
        button->interactable = false;
        // Select has to be on before its label is looked up, or ChildText would return null.
        ShowChild(button, "Select", true);
        if (Text* label = ChildText(button, "Select")) {
            label->text = "SELECTED";
            label->color = kFittedLabel;
        }
        ShowChild(button, "Outline", true);
        ShowChild(button, "Price", false);
    }
    Prefs().SetInt(part.fittedKey, c);
}

// Works on whatever current holds, so it has to run before the new number is assigned. A tyre's
// texture stays in place, since the next Fit replaces it.
void MainUIManager::Release(Kind kind) {
    Part part = PartOf(kind);
    const int32_t c = part.current;
    if (part.models) {
        if (SceneObject* model = SceneEntry(*part.models, c - 1, "MainUIManager", part.modelsField, GetLog()))
            model->SetActive(false);
    }
    if (Button* button = ButtonOf(part.buttons, c)) {
        button->interactable = true;
        if (Text* label = ChildText(button, "Select")) {
            label->text = "SELECT";
            label->color = kOwnedLabel;
        }
        ShowChild(button, "Outline", false);
    }
}

// An owned item is fitted at once; one not owned is paid for first and then fitted. When the coins
// fall short, the fitted item stays as it is.
void MainUIManager::SelectOrPurchase(Kind kind, int32_t number) {
    Part part = PartOf(kind);
    // Only the seven items exist; a binding with another number would index past the lists.
    if (!ValidItem(number)) {
        GetLog().Write(std::string("MainUIManager: ") + part.prefix + " " + std::to_string(number) +
                       " is not an item number");
        return;
    }
    // Started before the ownership and price checks, so a click on a valid item sounds even when
    // it cannot be paid for.
    StartSequence(PressButton());
    PrefsStore& prefs = Prefs();
    if (prefs.GetText(ItemKey(part.prefix, number, "IsUnlocked")) == kOwned) {
        Release(kind);
        // Writes through to the manager's own field, which is where Fit reads the number from.
        part.current = number;
        Fit(kind);
        return;
    }
    // Read from the store at the moment of purchase, so coins changed elsewhere are counted.
    const int32_t balance = prefs.GetInt(CarCustomizer::kCoinsKey, 0);
    const int32_t price =
        StoredPrice(prefs, ItemKey(part.prefix, number, "Price"), GameManager::ItemPrice(number), GetLog());
    // An exact balance is enough: 500 coins buy an item at 500 and leave 0.
    if (balance < price) {
        GetLog().Write("Not Enough Coins");
        StartSequence(NotEnoughMoney());
        return;
    }
    // Negated in 64 bits so that no price can overflow; 1200 coins less a price of 500 leave 700.
    const int32_t left = ChangedBalance(balance, -int64_t(price));
    prefs.SetInt(CarCustomizer::kCoinsKey, left);
    // Ownership is stored before the item is fitted, so a later click takes the owned branch and
    // costs nothing.
    prefs.SetText(ItemKey(part.prefix, number, "IsUnlocked"), kOwned);
    if (TotalMoneyText) TotalMoneyText->text = std::to_string(left);
    Release(kind);
    part.current = number;
    Fit(kind);
    GetLog().Write("Purchase And Select");
}

void MainUIManager::SelectOrPurchaseTyre(int32_t Tyrenumber) {
    SelectOrPurchase(Kind::Tyre, Tyrenumber);
}
void MainUIManager::SelectOrPurchaseHats(int32_t hatnumber) {
    SelectOrPurchase(Kind::Hat, hatnumber);
}
void MainUIManager::SelectOrPurchaseBackBumper(int32_t BackBumpernumber) {
    SelectOrPurchase(Kind::BackBumper, BackBumpernumber);
}
void MainUIManager::SelectOrPurchaseLight(int32_t Lightnumber) {
    SelectOrPurchase(Kind::Light, Lightnumber);
}

// This and the three methods below fit the current item again, without releasing, charging or
// playing the click.
void MainUIManager::SlectTyreInternal() {
    Fit(Kind::Tyre);
}
void MainUIManager::SlectHatInternal() {
    Fit(Kind::Hat);
}
void MainUIManager::SlectBackBumperInternal() {
    Fit(Kind::BackBumper);
}
void MainUIManager::SlectLightInternal() {
    Fit(Kind::Light);
}

void MainUIManager::Update() {
    if (IsCamOn) {
        // Cleared before the sequence starts, so one request starts one switch and not another on
        // each frame of the wait.
        IsCamOn = false;
        StartSequence(CamraHandler());
    }
}

// "Back" leaves a close-up, and a name from kCamCommands enters one, as "Light" sets IsLight. Any
// other name changes nothing.
void MainUIManager::CamHandling(const std::string& WhichButton) {
    Animator* animator = AnimatedCam ? AnimatedCam->GetComponent<Animator>() : nullptr;
    if (WhichButton == "Back") {
        // The cameras switch back only from a close-up; the menu is told either way.
        bool closeUp = false;
        if (animator)
            for (const CamCommand& cam : kCamCommands)
                if (animator->GetBool(cam.flag)) {
                    // The loop goes on after a match, so if several close-ups were entered without
                    // "Back", all their flags are cleared.
                    animator->SetBool(cam.flag, false);
                    closeUp = true;
                }
        if (closeUp) {
            SetActive(AnimatedCam, false);
            SetActive(RotateCam, true);
        }
        IsBackFromGarage = true;
        return;
    }
    for (const CamCommand& cam : kCamCommands) {
        if (WhichButton != cam.command) continue;
        // The cameras switch even when there is no animator; just the flag is then left out.
        SetActive(AnimatedCam, true);
        SetActive(RotateCam, false);
        if (animator) animator->SetBool(cam.flag, true);
        return;
    }
}

Sequence MainUIManager::PressButton() {
    SetActive(ButtonSound, true);
    co_await WaitSeconds{kClickSeconds};
    SetActive(ButtonSound, false);
}

// The text is tested on both sides of the wait because it may be destroyed in between.
Sequence MainUIManager::NotEnoughMoney() {
    if (NotEnoughMoneyText) NotEnoughMoneyText->enabled = true;
    co_await WaitSeconds{kNotEnoughMoneySeconds};
    if (NotEnoughMoneyText) NotEnoughMoneyText->enabled = false;
}

// The main camera stays on during the wait, and the rotating one takes over after it.
Sequence MainUIManager::CamraHandler() {
    co_await WaitSeconds{kCameraSwitchSeconds};
    SetActive(MainCam, false);
    SetActive(RotateCam, true);
}

}  // namespace kerbside
