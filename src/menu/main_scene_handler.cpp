#include "menu/main_scene_handler.h"

#include "garage/color_picker_tester.h"
#include "platform/engine/audio_source.h"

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

// TODO(menu): stubs until the menu controller lands.
void MainSceneHandler::Awake() {}
void MainSceneHandler::Start() {}
void MainSceneHandler::Update() {}
void MainSceneHandler::OnGateButtonClick(const std::string&) {}
void MainSceneHandler::SoundON() {}
void MainSceneHandler::SoundOFf() {}
void MainSceneHandler::OnRewardedAd() {}
Sequence MainSceneHandler::GateOpenS() { co_return; }
Sequence MainSceneHandler::NoCoins() { co_return; }
Sequence MainSceneHandler::NoAdAvailablePanel() { co_return; }
Sequence MainSceneHandler::MainLoading() { co_return; }
Sequence MainSceneHandler::SceneLoading() { co_return; }
Sequence MainSceneHandler::LoadLevelAsync() { co_return; }

}  // namespace kerbside
