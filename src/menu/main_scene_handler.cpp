#include "menu/main_scene_handler.h"

#include "build_settings.h"
#include "garage/color_picker_tester.h"
#include "garage/main_ui_manager.h"
#include "garage/metirial_picker.h"
#include "platform/engine/animator.h"
#include "platform/engine/audio_source.h"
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
    t.Reset([] { commands_.clear(); });
}

namespace {

constexpr const char* kCoinsKey = "TotalCurrency";
constexpr double kGateSoundSeconds = 0.7;
constexpr double kNoticeSeconds = 1;
constexpr double kLoadingPanelSeconds = 1;
constexpr double kBarStepSeconds = 0.05;
constexpr double kMenuFullBarSeconds = 1;
constexpr double kSceneFullBarSeconds = 0.5;
constexpr double kLoadDelaySeconds = 0.4;
constexpr float kReadyProgress = 0.9f;

// The table's order gives the case numbers.
enum Command {
    kLeftFront,
    kLeftBack,
    kRightFront,
    kRightBack,
    kBonnet,
    kBoot,
    kTuningMenu,
    kMainMenu,
    kUpgradeMenu,
    kColorChange,
    kBuyColor,
    kColorPickClose,
    kPlayCity,
    kPlayOffRoad,
    kStartMissions,
    kComingSoon,
    kComingSoon2,
    kGarage,
    kVisual,
    kUpgrade,
    kPlayMods,
    kBack,
    kFrontBumper,
    kCarLight,
    kCarBackBumper,
    kTyre,
    kSettings,
    kRateUs,
    kPrivacy,
    kShare,
    kRewardedAd,
    kCommandCount
};

constexpr const char* kCommandNames[kCommandCount] = {"LeftFrontButton",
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

// Which CarGates entry each door, bonnet and boot command opens, and the animator flag it toggles.
struct Gate {
    int entry;
    const char* flag;
};
constexpr Gate kGates[] = {{0, "IsGateLeft"},  {1, "IsGateLeft"}, {2, "IsGateRight"},
                           {3, "IsGateRight"}, {4, "IsBonut"},    {5, "IsBack"}};

}  // namespace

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
    GetEngine().Time().timeScale = 1.0;
    WhichLevel = true;
    StartSequence(MainLoading());
    ISWeatherr = true;
}

void MainSceneHandler::Update() {
    // The loading screen marks the level ready once its bar is full; only then may scene 1 replace
    // the menu, so the player sees the bar complete.
    if (sceneLoadingOperation && IsLEvelLoading) {
        IsLEvelLoading = false;
        sceneLoadingOperation->allowSceneActivation = true;
    }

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
    if (GameManager::IsAdWatch) {
        GameManager::IsAdWatch = false;
        OnRewardedAd();
    }
}

int MainSceneHandler::CommandCase(std::string_view name) {
    if (commands_.empty())
        for (int number = 0; number < kCommandCount; ++number)
            commands_.emplace(kCommandNames[number], number);
    auto found = commands_.find(name);
    return found == commands_.end() ? -1 : found->second;
}

void MainSceneHandler::OnGateButtonClick(const std::string& ButtonName) {
    const int command = CommandCase(ButtonName);
    if (command < 0) return;

    switch (command) {
        case kLeftFront:
        case kLeftBack:
        case kRightFront:
        case kRightBack:
        case kBonnet:
        case kBoot: {
            const Gate& gate = kGates[command];
            if (SceneObject* part =
                    SceneEntry(CarGates, gate.entry, "MainSceneHandler", "CarGates", GetLog()))
                if (auto* animator = part->GetComponent<Animator>())
                    animator->SetBool(gate.flag, !animator->GetBool(gate.flag));
            StartSequence(GateOpenS());
            break;
        }
        case kTuningMenu:
            IsTuning = true;
            SetActive(Car, false);
            break;
        case kMainMenu:
            SetScreen(0, true);
            SetScreen(1, false);
            SetScreen(2, false);
            SetScreen(3, false);
            SetActive(Car, true);
            IsTuning = false;
            break;
        case kUpgradeMenu:
            SetScreen(0, false);
            SetScreen(1, false);
            SetScreen(2, true);
            SetScreen(3, true);
            Click();
            break;
        case kColorChange:
            SetActive(ColorPickerScreen, true);
            SetActive(GaragePanel, false);
            Click();
            break;
        case kBuyColor:
            BuyColor();
            Click();
            break;
        case kColorPickClose:
            RestoreCarColor();
            SetActive(ColorPickerScreen, false);
            Click();
            break;
        case kPlayCity:
            SetActive(STARTBUTTON, true);
            Click();
            Highlight(0);
            SetText(WhichMissionText, kCityName);
            SetText(ModDiscriptionText, kCityDescription);
            WhichLevel = true;
            break;
        case kPlayOffRoad:
            Click();
            SetActive(STARTBUTTON, true);
            Highlight(1);
            SetText(WhichMissionText, kOffroadName);
            SetText(ModDiscriptionText, kOffroadDescription);
            WhichLevel = false;
            break;
        case kStartMissions:
            Click();
            StartSequence(SceneLoading());
            break;
        case kComingSoon:
            SetActive(STARTBUTTON, false);
            Click();
            Highlight(2);
            SetText(WhichMissionText, kMountainName);
            SetText(ModDiscriptionText, kComingSoonDescription);
            break;
        case kComingSoon2:
            Click();
            SetActive(STARTBUTTON, false);
            Highlight(3);
            SetText(WhichMissionText, kDesertName);
            SetText(ModDiscriptionText, kComingSoonDescription);
            break;
        case kGarage:
            Click();
            SetActive(DownSubMainPanel, true);
            SetActive(MainPanel, false);
            SetActive(MidPanel, false);
            break;
        case kVisual:
            Click();
            SetActive(GaragePanel, true);
            SetActive(DownSubMainPanel, false);
            break;
        case kUpgrade:
            Click();
            SetActive(UpgradesPanel, true);
            SetActive(DownSubMainPanel, false);
            IsRaceAnim = true;
            break;
        case kPlayMods:
            Click();
            SetActive(ModsPanel, true);
            SetActive(MidPanel, false);
            SetActive(MainPanel, false);
            break;
        case kBack:
            Back();
            break;
        case kFrontBumper:
            OpenPartPanel(CarFrontBumperPanel);
            break;
        case kCarLight:
            OpenPartPanel(CarLightsPanel);
            break;
        case kCarBackBumper:
            OpenPartPanel(CarBackBumperPanel);
            break;
        case kTyre:
            OpenPartPanel(TyrePanel);
            break;
        case kSettings:
            Click();
            SetActive(SettingPanel, true);
            break;
        case kRateUs:
            Click();
            if (auto* links = FeedbackMoreGamesGenericShareManager::Instance()) links->OpenFeedback();
            break;
        case kPrivacy:
            Click();
            GetEngine().OpenURL(build_settings::kPrivacyPolicyUrl);
            break;
        case kShare:
            Click();
            if (auto* links = FeedbackMoreGamesGenericShareManager::Instance()) links->OpenShareIt();
            break;
        case kRewardedAd:
            Click();
            if (AdsManager* ads = AdsManager::Instance()) ads->ShowRewardedAdMirel();
            break;
        default:
            break;
    }
}

void MainSceneHandler::BuyColor() {
    PrefsStore& prefs = Prefs();
    // Coins are never taken for a colour that could not be painted and stored.
    if (!colorPicker || !colorPicker->selectedCarMat || !Car) {
        GetLog().Write("MainSceneHandler: no colour picker, car material or car; no colour is sold");
        return;
    }
    const int32_t coins = prefs.GetInt(kCoinsKey, 0);
    if (coins < kColorPrice) {
        StartSequence(NoCoins());
        return;
    }
    prefs.SetInt(kCoinsKey, ChangedBalance(coins, -kColorPrice));
    ShowCoins();
    colorPicker->selectedCarMat->mainColor = colorPicker->Color;
    colorString = ColorToHex(colorPicker->Color);
    prefs.SetText(Car->Name() + "ColorValue", colorString);
    prefs.SetInt(Car->Name() + "ColorApplied", 1);
    SetActive(ColorPickerScreen, false);
    SetActive(GaragePanel, true);
}

// Each test sees the panels as the ones before it left them.
void MainSceneHandler::Back() {
    if (ActiveInScene(SettingPanel)) {
        SetActive(SettingPanel, false);
        return;
    }
    if (ActiveInScene(MainPanel)) GetEngine().App().Quit();
    Click();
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
    if (ActiveInScene(ColorPickerScreen)) {
        RestoreCarColor();
        SetActive(ColorPickerScreen, false);
        SetActive(GaragePanel, true);
    }
}

void MainSceneHandler::OpenPartPanel(const Ref<SceneObject>& panel) {
    Click();
    SetActive(panel, true);
    SetActive(GaragePanel, false);
}

void MainSceneHandler::Highlight(int entry) {
    for (const auto& mark : HighLightModButtons) SetActive(mark, false);
    if (SceneObject* mark =
            SceneEntry(HighLightModButtons, entry, "MainSceneHandler", "HighLightModButtons", GetLog()))
        mark->SetActive(true);
}

void MainSceneHandler::SetScreen(int entry, bool active) {
    if (SceneObject* screen = SceneEntry(Screens, entry, "MainSceneHandler", "Screens", GetLog()))
        screen->SetActive(active);
}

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

Image* MainSceneHandler::Bar() const {
    return LoadingBar ? LoadingBar->GetComponent<Image>() : nullptr;
}

void MainSceneHandler::SoundON() {
    ChooseSound(GetEngine(), true, SoundOnImage.Get(), SoundOffImage.Get());
}

void MainSceneHandler::SoundOFf() {
    ChooseSound(GetEngine(), false, SoundOnImage.Get(), SoundOffImage.Get());
}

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

Sequence MainSceneHandler::MainLoading() {
    if (GameManager::IsHomeAd) {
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
    MainUIManager::IsCamOn = true;
    SetActive(LoadingPanel, false);
    if (Image* bar = Bar()) bar->SetFill(0);
}

Sequence MainSceneHandler::SceneLoading() {
    StartSequence(LoadLevelAsync());
    SetActive(LoadingPanel, true);
    co_await WaitSeconds{kLoadingPanelSeconds};
    if (AdsManager* ads = AdsManager::Instance()) ads->ShowInterstitial();
    while (Bar() && Bar()->Fill() < 1) {
        Bar()->SetFill(Bar()->Fill() + kBarStep);
        co_await WaitSeconds{kBarStepSeconds};
    }
    co_await WaitSeconds{kSceneFullBarSeconds};
    IsLEvelLoading = true;
}

Sequence MainSceneHandler::LoadLevelAsync() {
    co_await WaitSeconds{kLoadDelaySeconds};
    auto load = GetEngine().LoadSceneAsync(kDrivingScene);
    load->allowSceneActivation = false;
    sceneLoadingOperation = load;
    while (!(load->isDone && load->progress >= kReadyProgress)) co_await NextFrame{};
}

}  // namespace kerbside
