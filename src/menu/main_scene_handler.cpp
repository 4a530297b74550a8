/*
 * Runs the menu: button names become commands that open panels, work the car's doors, sell paint
 * and choose the play mode, while timed sequences handle notices and loading screens. The panels'
 * own active states are the record of where the player is, so Back works out its step from them.
 * Update polls one-shot flags raised elsewhere and clears each before acting on it. Starting a
 * mission runs two sequences side by side, one filling the bar and one loading the driving scene
 * with its activation held back. They meet in Update, which lets the scene in once the load exists
 * and the bar has finished.
 */
#include "menu/main_scene_handler.h"

#include <array>
#include <initializer_list>
#include <string_view>

#include "build_settings.h"
#include "garage/color_picker_tester.h"
#include "garage/main_ui_manager.h"
#include "garage/metirial_picker.h"
#include "platform/engine/animator.h"
#include "platform/engine/audio_source.h"
#include "platform/engine/command_table.h"
#include "platform/engine/engine.h"
#include "platform/store/prefs_store.h"
#include "services/ads_manager.h"
#include "services/feedback_more_games_generic_share_manager.h"
#include "state/coin_balance.h"
#include "state/game_manager.h"
#include "state/scene_numbers.h"
#include "state/scene_refs.h"
#include "state/sound_setting.h"

namespace kerbside {

KERBSIDE_REFLECT(MainSceneHandler, Behaviour) {
    KERBSIDE_FIELDS(MainPanel, GaragePanel, DownSubMainPanel, MidPanel, CarFrontBumperPanel, CarLightsPanel,
                    CarBackBumperPanel, TyrePanel, UpgradesPanel, ModsPanel, STARTBUTTON, SettingPanel);
    // The pending load shows as its progress; missing until a load begins.
    t.Property("sceneLoadingOperation", ArgKind::Other, [](MainSceneHandler& m) {
        return m.sceneLoadingOperation ? Value(double(m.sceneLoadingOperation->progress)) : Value();
    });
    KERBSIDE_FIELDS(CarGates, Screens, HighLightModButtons, ColorPickerScreen, Car, AdNotAvailablePanel,
                    LoadingPanel, LoadingBar, GateOpenSound);
    KERBSIDE_STATICS(IsTuning);
    KERBSIDE_FIELDS(colorPicker, colorString, ButtonS, ModDiscriptionText, WhichMissionText, TotalMoenyTExt,
                    NoMoneyText, SoundOnImage, SoundOffImage);
    KERBSIDE_STATICS(WhichLevel, IsRaceAnim, ISWeatherr);
    KERBSIDE_FIELDS(IsLEvelLoading);
    KERBSIDE_OPS(OnGateButtonClick, SoundON, SoundOFf, OnRewardedAd);
    KERBSIDE_ROUTINES(GateOpenS, NoCoins, NoAdAvailablePanel, MainLoading, SceneLoading, LoadLevelAsync);
}

namespace {

// The coin balance is read and written under this key throughout this code. Under a changed key
// Awake would find no balance and grant the first-run coins again.
constexpr const char* kCoinsKey = "TotalCurrency";
constexpr double kGateSoundSeconds = 0.7;
constexpr double kNoticeSeconds = 1;
constexpr double kLoadingPanelSeconds = 1;
// The bar grows by kBarStep, 0.05, at each of these waits, so filling it from empty takes about 20
// steps, or roughly one second.
constexpr double kBarStepSeconds = 0.05;
constexpr double kMenuFullBarSeconds = 1;
constexpr double kSceneFullBarSeconds = 0.5;
constexpr double kLoadDelaySeconds = 0.4;
constexpr float kReadyProgress = 0.9f;

// The button names in case order, and the cases by name.
constexpr std::array<std::string_view, 31> kCommandNames = {"LeftFrontButton",
                                                            "LeftBackButton",
                                                            "RightFrontButton",
                                                            "RightBackButton",
                                                            "Bonut",
                                                            "BackBonut",
                                                            "TuningMenu",
                                                            "MainMenu",
                                                            "UpgradeMenu",
                                                            "ColorChangeButton",
                                                            "OnBuyColorButton",
                                                            "OnColorPickclose",
                                                            "OnPlayCityButton",
                                                            "OnPlayOffRoadButton",
                                                            "StartMisions",
                                                            "ComingSoon",
                                                            "ComingSoon2",
                                                            "OnGarageClick",
                                                            "OnVisualClick",
                                                            "OnUpgradeClick",
                                                            "OnPlayModsClick",
                                                            "OnBackClick",
                                                            "FrontBumper",
                                                            "CarLight",
                                                            "CarBackBumper",
                                                            "Tyre",
                                                            "SettingPanel",
                                                            "RateUs",
                                                            "pRIVACY",
                                                            "Share",
                                                            "RewrdedAd"};
// The values are positions in kCommandNames: "Bonut" is entry 4 there and Bonnet is 4 here. A new
// command must go in at the same place in both lists.
enum class Command {
    LeftFrontDoor,
    LeftBackDoor,
    RightFrontDoor,
    RightBackDoor,
    Bonnet,
    Boot,
    TuningMenu,
    MainMenu,
    UpgradeMenu,
    ColorChange,
    BuyColor,
    ColorPickClose,
    PlayCity,
    PlayOffRoad,
    StartMissions,
    ComingSoonMountain,
    ComingSoonDesert,
    Garage,
    Visual,
    Upgrade,
    PlayModes,
    Back,
    FrontBumper,
    CarLight,
    CarBackBumper,
    Tyre,
    Settings,
    RateUs,
    Privacy,
    Share,
    RewardedAd
};
// This compares the counts only, 30 + 1 against 31. Two entries swapped in one of the lists would
// still compile and send buttons to the wrong case.
static_assert(kCommandNames.size() == size_t(Command::RewardedAd) + 1);

// The table is built on the first call and shared by the later ones.
const CommandTable& Commands() {
    static const CommandTable table(kCommandNames);
    return table;
}

// The Screens entries.
enum Screen { kMenuScreen, kColorScreen, kTuningScreen, kTuningBar };

// Which CarGates entry each door, bonnet and boot command opens, and the animator flag it toggles,
// in the order of their commands.
struct Gate {
    // Index into CarGates, which the scene must fill in the order given in the header.
    int entry;
    // Both left doors use the same flag name, and so do both right doors. They still move
    // separately, because the flag is set on the animator of the door's own CarGates entry.
    const char* flag;
};
// Indexed directly by command number, so the six gate commands must stay first in Command and in
// this order. "BackBonut" is command 5, which picks {5, "IsBack"}.
constexpr Gate kGates[] = {{0, "IsGateLeft"},  {1, "IsGateLeft"}, {2, "IsGateRight"},
                           {3, "IsGateRight"}, {4, "IsBonut"},    {5, "IsBack"}};

}  // namespace

// The first run is recognised by the missing key, not by a zero balance, so a player who has spent
// everything is not given the 3000 coins again.
void MainSceneHandler::Awake() {
    PrefsStore& prefs = Prefs();
    if (!prefs.HasKey(kCoinsKey)) {
        prefs.SetInt(kCoinsKey, kFirstRunCoins);
        ShowCoins();
    }
    RestoreSound(GetEngine(), SoundOnImage.Get(), SoundOffImage.Get());
}

void MainSceneHandler::Start() {
    // The picker restores the colour the car has now, which its own picker has already painted.
    if (colorPicker && Car)
        if (auto* paint = Car->GetComponent<MetirialPicker>()) colorPicker->SetNextCarMaterial(paint->carMat);
    // The time scale is back at 1 before the loading sequence and its timed waits begin.
    GetEngine().Time().timeScale = 1.0;
    // The city is the mode until the player picks another, matching what the "OnPlayCityButton"
    // command sets.
    WhichLevel = true;
    StartSequence(MainLoading());
    ISWeatherr = true;
}

void MainSceneHandler::Update() {
    // The loading screen marks the level ready once its bar is full; only then may scene 1 replace
    // the menu, so the player sees the bar complete.
    if (sceneLoadingOperation && IsLEvelLoading) {
        // Cleared so that activation is allowed once per filled bar. If the bar finishes before
        // the load exists, the flag stays set and this test passes in a later frame.
        IsLEvelLoading = false;
        sceneLoadingOperation->allowSceneActivation = true;
    }

    // The flag is used up even when no part panel is open, so an old camera return cannot close a
    // panel opened later. The part panels are closed here and not in Back, which does not test
    // them.
    if (MainUIManager::IsBackFromGarage) {
        MainUIManager::IsBackFromGarage = false;
        if (ActiveInScene(CarFrontBumperPanel) || ActiveInScene(CarBackBumperPanel) ||
            ActiveInScene(CarLightsPanel) || ActiveInScene(TyrePanel)) {
            SetActive(CarFrontBumperPanel, false);
            SetActive(CarBackBumperPanel, false);
            SetActive(CarLightsPanel, false);
            SetActive(TyrePanel, false);
            SetActive(GaragePanel, true);
        }
    }
    if (GameManager::IsAdNotAvailable) {
        GameManager::IsAdNotAvailable = false;
        StartSequence(NoAdAvailablePanel());
    }
    // The flag is dropped before the coins are paid, so one raised flag pays once and not again in
    // the next frame.
    if (GameManager::IsAdWatch) {
        GameManager::IsAdWatch = false;
        OnRewardedAd();
    }
}

// The number returned is also the Command value, which is why OnGateButtonClick can cast it once
// kNoCase has been ruled out.
int MainSceneHandler::CommandCase(std::string_view name) {
    return Commands().CaseOf(name);
}

void MainSceneHandler::OnGateButtonClick(const std::string& ButtonName) {
    const int number = CommandCase(ButtonName);
    if (number == CommandTable::kNoCase) return;

    switch (Command(number)) {
        case Command::LeftFrontDoor:
        case Command::LeftBackDoor:
        case Command::RightFrontDoor:
        case Command::RightBackDoor:
        case Command::Bonnet:
        case Command::Boot:
            // The command number serves as the kGates index, which holds because these six cases
            // are commands 0 to 5.
            ToggleGate(kGates[number].entry, kGates[number].flag);
            break;
        case Command::TuningMenu:
            // Hides the car and raises the flag without touching the Screens entries. ShowMainMenu
            // undoes both.
            IsTuning = true;
            SetActive(Car, false);
            break;
        case Command::MainMenu:
            ShowMainMenu();
            break;
        case Command::UpgradeMenu:
            ShowUpgradeMenu();
            break;
        case Command::ColorChange:
            OpenColorPicker();
            break;
        case Command::BuyColor:
            BuyColor();
            // The click follows the purchase attempt whatever its outcome, so a refused sale
            // sounds the same as a completed one.
            Click();
            break;
        case Command::ColorPickClose:
            CloseColorPicker();
            break;
        case Command::PlayCity:
            ChooseMode(0, kCityName, kCityDescription, true);
            // ChooseMode does not touch WhichLevel, so each playable mode sets it here. The
            // coming-soon modes leave it as it was, and hide the start button instead.
            WhichLevel = true;
            break;
        case Command::PlayOffRoad:
            ChooseMode(1, kOffroadName, kOffroadDescription, true);
            WhichLevel = false;
            break;
        case Command::StartMissions:
            Click();
            StartSequence(SceneLoading());
            break;
        case Command::ComingSoonMountain:
            ChooseMode(2, kMountainName, kComingSoonDescription, false);
            break;
        case Command::ComingSoonDesert:
            ChooseMode(3, kDesertName, kComingSoonDescription, false);
            break;
        case Command::Garage:
            OpenPanel(DownSubMainPanel, {MainPanel, MidPanel});
            break;
        case Command::Visual:
            OpenPanel(GaragePanel, {DownSubMainPanel});
            break;
        case Command::Upgrade:
            OpenPanel(UpgradesPanel, {DownSubMainPanel});
            IsRaceAnim = true;
            break;
        case Command::PlayModes:
            OpenPanel(ModsPanel, {MidPanel, MainPanel});
            break;
        case Command::Back:
            Back();
            break;
        case Command::FrontBumper:
            OpenPanel(CarFrontBumperPanel, {GaragePanel});
            break;
        case Command::CarLight:
            OpenPanel(CarLightsPanel, {GaragePanel});
            break;
        case Command::CarBackBumper:
            OpenPanel(CarBackBumperPanel, {GaragePanel});
            break;
        case Command::Tyre:
            OpenPanel(TyrePanel, {GaragePanel});
            break;
        case Command::Settings:
            // Nothing is closed, so the settings lie over whatever panel is open and Back can
            // uncover it again.
            OpenPanel(SettingPanel);
            break;
        case Command::RateUs:
            Click();
            if (auto* links = FeedbackMoreGamesGenericShareManager::Instance()) links->OpenFeedback();
            break;
        case Command::Privacy:
            Click();
            GetEngine().OpenURL(build_settings::kPrivacyPolicyUrl);
            break;
        case Command::Share:
            Click();
            if (auto* links = FeedbackMoreGamesGenericShareManager::Instance()) links->OpenShareIt();
            break;
        case Command::RewardedAd:
            Click();
            if (AdsManager* ads = AdsManager::Instance()) ads->ShowRewardedAdMirel();
            break;
        default:
            break;
    }
}

// The new state is the opposite of what the animator holds now, so no copy is kept here that could
// drift from it. The sound sequence starts even when the entry or its animator is missing.
void MainSceneHandler::ToggleGate(int entry, const char* flag) {
    if (SceneObject* part = SceneEntry(CarGates, entry, "MainSceneHandler", "CarGates", GetLog()))
        if (auto* animator = part->GetComponent<Animator>())
            animator->SetBool(flag, !animator->GetBool(flag));
    StartSequence(GateOpenS());
}

void MainSceneHandler::ShowMainMenu() {
    SetScreen(kMenuScreen, true);
    SetScreen(kColorScreen, false);
    SetScreen(kTuningScreen, false);
    SetScreen(kTuningBar, false);
    SetActive(Car, true);
    IsTuning = false;
}

void MainSceneHandler::ShowUpgradeMenu() {
    SetScreen(kMenuScreen, false);
    SetScreen(kColorScreen, false);
    SetScreen(kTuningScreen, true);
    SetScreen(kTuningBar, true);
    Click();
}

// The garage panel must be hidden while the picker is open: Back tests the garage before the
// picker and would otherwise step out of both.
void MainSceneHandler::OpenColorPicker() {
    SetActive(ColorPickerScreen, true);
    SetActive(GaragePanel, false);
    Click();
}

void MainSceneHandler::CloseColorPicker() {
    RestoreCarColor();
    SetActive(ColorPickerScreen, false);
    Click();
}

void MainSceneHandler::ChooseMode(int entry, const char* name, const char* description, bool playable) {
    Click();
    SetActive(STARTBUTTON, playable);
    Highlight(entry);
    SetText(WhichMissionText, name);
    SetText(ModDiscriptionText, description);
}

// Checks everything the sale needs, then takes the coins, paints the material and stores the
// colour for the next start. On a refusal for lack of coins the picker stays open and the notice
// shows.
void MainSceneHandler::BuyColor() {
    PrefsStore& prefs = Prefs();
    // Coins are never taken for a colour that could not be painted and stored.
    if (!colorPicker || !colorPicker->selectedCarMat || !Car) {
        GetLog().Write("MainSceneHandler: no colour picker, car material or car; no colour is sold");
        return;
    }
    const int32_t coins = prefs.GetInt(kCoinsKey, 0);
    // A balance of exactly the price is enough: 100 coins buy the colour and leave 0, while 99 are
    // refused.
    if (coins < kColorPrice) {
        StartSequence(NoCoins());
        return;
    }
    prefs.SetInt(kCoinsKey, ChangedBalance(coins, -kColorPrice));
    // ShowCoins reads the store, so it has to come after the new balance is written.
    ShowCoins();
    colorPicker->selectedCarMat->mainColor = colorPicker->Color;
    // Stored as RRGGBBAA, so opaque pure red becomes "FF0000FF".
    colorString = ColorToHex(colorPicker->Color);
    // MetirialPicker builds its keys from the name of its own object, so renaming the car object
    // would lose the paint already bought. A car named "Van" uses "VanColorValue" and
    // "VanColorApplied".
    prefs.SetText(Car->Name() + "ColorValue", colorString);
    prefs.SetInt(Car->Name() + "ColorApplied", 1);
    SetActive(ColorPickerScreen, false);
    SetActive(GaragePanel, true);
}

// Each test sees the panels as the ones before it left them.
void MainSceneHandler::Back() {
    // Settings may cover any other panel, so they are closed first and the press ends here. Going
    // on would also step back, or quit, in the menu underneath.
    if (ActiveInScene(SettingPanel)) {
        SetActive(SettingPanel, false);
        return;
    }
    // Tested before the steps below show MainPanel, so a press that returns to the main panel does
    // not also quit.
    if (ActiveInScene(MainPanel)) GetEngine().App().Quit();
    Click();
    // Must come before the garage and upgrades test, which shows DownSubMainPanel. From the garage
    // this test fails, the next one opens DownSubMainPanel, and the press ends one level up; in
    // the other order it would go on to the main panel.
    if (ActiveInScene(DownSubMainPanel)) {
        SetActive(MainPanel, true);
        SetActive(DownSubMainPanel, false);
        SetActive(MidPanel, true);
    }
    if (ActiveInScene(UpgradesPanel) || ActiveInScene(GaragePanel)) {
        SetActive(DownSubMainPanel, true);
        SetActive(UpgradesPanel, false);
        SetActive(GaragePanel, false);
    }
    if (ActiveInScene(ModsPanel)) {
        SetActive(MainPanel, true);
        SetActive(MidPanel, true);
        SetActive(ModsPanel, false);
    }
    // Comes after the garage test for the same reason: it shows GaragePanel, which an earlier
    // place would let that test close at once.
    if (ActiveInScene(ColorPickerScreen)) {
        RestoreCarColor();
        SetActive(ColorPickerScreen, false);
        SetActive(GaragePanel, true);
    }
}

void MainSceneHandler::OpenPanel(const Ref<SceneObject>& panel,
                                 std::initializer_list<Ref<SceneObject>> closed) {
    Click();
    SetActive(panel, true);
    // Closing comes last, so a panel named both as `panel` and among the closed ones would end up
    // hidden.
    for (const Ref<SceneObject>& other : closed) SetActive(other, false);
}

void MainSceneHandler::Highlight(int entry) {
    // All marks go off first, so the previous choice needs no remembering. If the entry cannot be
    // found, none stays lit.
    for (const auto& mark : HighLightModButtons) SetActive(mark, false);
    if (SceneObject* mark =
            SceneEntry(HighLightModButtons, entry, "MainSceneHandler", "HighLightModButtons", GetLog()))
        mark->SetActive(true);
}

void MainSceneHandler::SetScreen(int entry, bool active) {
    if (SceneObject* screen = SceneEntry(Screens, entry, "MainSceneHandler", "Screens", GetLog()))
        screen->SetActive(active);
}

// Puts the picker's default colour back on the car, so that leaving the picker without buying does
// not keep the tried colour. Does nothing without a picker or a selected material.
void MainSceneHandler::RestoreCarColor() {
    if (colorPicker && colorPicker->selectedCarMat)
        colorPicker->selectedCarMat->mainColor = colorPicker->carDefaultColor;
}

void MainSceneHandler::Click() const {
    if (ButtonS) ButtonS->Play();
}

void MainSceneHandler::ShowCoins() const {
    SetText(TotalMoenyTExt, std::to_string(Prefs().GetInt(kCoinsKey, 0)));
}

// Looked up afresh at each use, and null when there is no bar object or it has no Image. The
// loading sequences test it again after each wait.
Image* MainSceneHandler::Bar() const {
    return LoadingBar ? LoadingBar->GetComponent<Image>() : nullptr;
}

void MainSceneHandler::SoundON() {
    ChooseSound(GetEngine(), true, SoundOnImage.Get(), SoundOffImage.Get());
}

void MainSceneHandler::SoundOFf() {
    ChooseSound(GetEngine(), false, SoundOnImage.Get(), SoundOffImage.Get());
}

// Adds to the stored balance and then refreshes the label: 3000 coins become 3200.
void MainSceneHandler::OnRewardedAd() {
    PrefsStore& prefs = Prefs();
    prefs.SetInt(kCoinsKey, ChangedBalance(prefs.GetInt(kCoinsKey, 0), kRewardedCoins));
    ShowCoins();
}

Sequence MainSceneHandler::GateOpenS() {
    SetActive(GateOpenSound, true);
    co_await WaitSeconds{kGateSoundSeconds};
    SetActive(GateOpenSound, false);
}

Sequence MainSceneHandler::NoCoins() {
    if (NoMoneyText) NoMoneyText->enabled = true;
    co_await WaitSeconds{kNoticeSeconds};
    if (NoMoneyText) NoMoneyText->enabled = false;
}

Sequence MainSceneHandler::NoAdAvailablePanel() {
    SetActive(AdNotAvailablePanel, true);
    co_await WaitSeconds{kNoticeSeconds};
    SetActive(AdNotAvailablePanel, false);
}

// Holds the loading panel for about three seconds from an empty bar: one before it fills, about
// one while it fills and one when full. The bar is timed and measures no real loading.
Sequence MainSceneHandler::MainLoading() {
    if (GameManager::IsHomeAd) {
        // Cleared before the advert is asked for, so the next menu start shows one only if the
        // flag is raised again.
        GameManager::IsHomeAd = false;
        if (AdsManager* ads = AdsManager::Instance()) ads->ShowInterstitial();
    }
    SetActive(LoadingPanel, true);
    co_await WaitSeconds{kLoadingPanelSeconds};
    // Without a bar there is nothing to fill; the screen still holds as long as a full bar would.
    while (Bar() && Bar()->Fill() < 1) {
        Bar()->SetFill(Bar()->Fill() + kBarStep);
        co_await WaitSeconds{kBarStepSeconds};
    }
    co_await WaitSeconds{kMenuFullBarSeconds};
    // Raised just before the panel is hidden, so the camera's start is not held up behind the
    // loading screen.
    MainUIManager::IsCamOn = true;
    SetActive(LoadingPanel, false);
    // The same bar serves SceneLoading, whose fill loop would end at once if it were still full.
    if (Image* bar = Bar()) bar->SetFill(0);
}

Sequence MainSceneHandler::SceneLoading() {
    // The load runs as its own sequence, so neither the bar nor the advert waits for it. It begins
    // after 0.4 seconds, while the bar starts to fill only after a full second.
    StartSequence(LoadLevelAsync());
    SetActive(LoadingPanel, true);
    co_await WaitSeconds{kLoadingPanelSeconds};
    if (AdsManager* ads = AdsManager::Instance()) ads->ShowInterstitial();
    while (Bar() && Bar()->Fill() < 1) {
        Bar()->SetFill(Bar()->Fill() + kBarStep);
        co_await WaitSeconds{kBarStepSeconds};
    }
    co_await WaitSeconds{kSceneFullBarSeconds};
    // Only marks the bar as finished; Update does the activation. The panel is left showing, so it
    // covers the menu until the driving scene takes over.
    IsLEvelLoading = true;
}

Sequence MainSceneHandler::LoadLevelAsync() {
    co_await WaitSeconds{kLoadDelaySeconds};
    auto load = GetEngine().LoadSceneAsync(kDrivingScene);
    // Activation is held back before the load is published below, so Update cannot release it and
    // then have that undone here.
    load->allowSceneActivation = false;
    // From here on Update can see the load, and the reflected property reports its progress.
    sceneLoadingOperation = load;
    while (!(load->isDone && load->progress >= kReadyProgress)) co_await NextFrame{};
}

}  // namespace kerbside
