#include "scenes/menu_scene.h"

#include "scenes/ui_factory.h"

#include "build_settings.h"
#include "garage/color_picker_tester.h"
#include "garage/main_ui_manager.h"
#include "garage/metirial_picker.h"
#include "menu/main_scene_handler.h"
#include "platform/engine/engine.h"
#include "platform/engine/physics_components.h"
#include "scenes/blob_shadow.h"
#include "scenes/garage_builder.h"
#include "scenes/garage_cameras.h"
#include "scenes/menu_ui_builder.h"
#include "scenes/player_car_builder.h"
#include "services/ads_manager.h"
#include "services/feedback_more_games_generic_share_manager.h"
#include "state/car_customizer.h"
#include "state/game_manager.h"

namespace kerbside {

namespace {

template <class Pieces>
std::vector<Ref<SceneObject>> Objects(const Pieces& pieces) {
    return std::vector<Ref<SceneObject>>(std::begin(pieces), std::end(pieces));
}

template <class Items>
std::vector<Ref<Button>> Buttons(const Items& items) {
    return std::vector<Ref<Button>>(std::begin(items), std::end(items));
}

void WireMainSceneHandler(MainSceneHandler& h, const PlayerCarParts& parts, const MenuUi& ui) {
    h.MainPanel = ui.mainPanel;
    h.GaragePanel = ui.garagePanel;
    h.DownSubMainPanel = ui.downSubMainPanel;
    h.MidPanel = ui.midPanel;
    h.CarFrontBumperPanel = ui.parts[0].root;
    h.CarLightsPanel = ui.parts[1].root;
    h.CarBackBumperPanel = ui.parts[2].root;
    h.TyrePanel = ui.parts[3].root;
    h.UpgradesPanel = ui.upgradesPanel;
    h.ModsPanel = ui.modsPanel;
    h.STARTBUTTON = ui.startButton;
    h.SettingPanel = ui.settings;
    h.CarGates = Objects(parts.gates);
    // 0 the menu with its panels; 1 the paint screen, which neither switch leaves open; 2 the
    // tuning controls and 3 the tuning bar, which "UpgradeMenu" brings up and "MainMenu" takes down.
    h.Screens = {ui.menuScreen, ui.colorScreen, ui.tuningScreen, ui.tuningBar};
    h.HighLightModButtons = Objects(ui.modeHighlights);
    h.ColorPickerScreen = ui.colorScreen;
    h.Car = parts.car;
    h.AdNotAvailablePanel = ui.adNotAvailable;
    h.LoadingPanel = ui.loadingPanel;
    h.LoadingBar = ui.loadingBar;
    h.GateOpenSound = ui.gateOpenSound;
    h.colorPicker = ui.pickerBridge;
    h.ButtonS = ui.click;
    h.ModDiscriptionText = ui.modDescription;
    h.WhichMissionText = ui.whichMission;
    h.TotalMoenyTExt = ui.money;
    h.NoMoneyText = ui.paintNoMoney;
    h.SoundOnImage = ui.soundOn;
    h.SoundOffImage = ui.soundOff;
}

void WireMainUIManager(MainUIManager& m, const PlayerCarParts& parts, const GarageCameras& cams,
                       const MenuUi& ui) {
    m.Tyre = parts.materials.tyre.get();
    m.TyreTexture.assign(TyreTextures().begin(), TyreTextures().end());
    m.MainCam = cams.mainCam;
    m.RotateCam = cams.rotateCam;
    m.AnimatedCam = cams.animatedCam;
    m.ButtonSound = ui.buttonSound;
    m.WitchHatBtns = Buttons(ui.parts[0].items);
    m.WhichLightButton = Buttons(ui.parts[1].items);
    m.WhichBackBumperButton = Buttons(ui.parts[2].items);
    m.WhichTyreButton = Buttons(ui.parts[3].items);
    m.WitchHats = Objects(parts.frontBumpers);
    m.WhichLight = Objects(parts.lights);
    m.WhichBackBumper = Objects(parts.backBumpers);
    m.NotEnoughMoneyText = ui.partNoMoney;
    m.TotalMoneyText = ui.money;
}

// The tuning controls and sub-menus are wired as the interface builds them.
void WireCarCustomizer(CarCustomizer& c, const MenuUi& ui) {
    c.LevelText = {ui.race.level, ui.brake.level, ui.engine.level};
    c.MoneyText = ui.money;
    c.NoMoneyText = ui.upgradeNoMoney;
    c.TotalPurchasePrice = ui.upgradePrice;
    c.UpgradeButton = ui.upgradeButton;
    c.RaceButton = ui.race.button;
    c.BrakeButton = ui.brake.button;
    c.EngineButton = ui.engine.button;
    c.NosButton = ui.nos.button;
    c.UpgradeButtn = ui.upgradeButtn;
    c.ButtonSound = ui.buttonSound;
}

}  // namespace

void BuildMenuScene(Engine& engine) {
    // First, so that the shop defaults exist before any garage behaviour reads them.
    engine.CreateObject("GameManager").AddComponent<GameManager>();
    // Early, so the music starts with the first frame and lives on across loads.
    MakeMusic(engine);

    auto& ads = engine.CreateObject("AdsManager").AddComponent<AdsManager>();
    ads.BannerAdId = build_settings::kPrimaryBannerId;
    ads.InterstitialAdId = build_settings::kPrimaryInterstitialId;
    ads.RewardedVideoId = build_settings::kPrimaryRewardedId;
    ads.NimboAdId = build_settings::kVideoGameId;
    ads.Banner_Size = AdsManager::BannerSize::Simple;
    ads.Banner_Position = AdsManager::BannerAt::Bottom;
    auto& links = engine.CreateObject("FeedbackMoreGamesGenericShareManager")
                      .AddComponent<FeedbackMoreGamesGenericShareManager>();
    links.FeedbackAndroidPackageName = build_settings::kPackageName;
    links.DeveloperPageLinkAndroid = build_settings::kDeveloperPageUrl;

    // The showroom car stands still on the turntable; the shop fits the stored parts on it. It is
    // made before the menu controller, so its paint is on before the menu hands the paint over.
    Pose spot = GarageCarPose();
    PlayerCarParts parts = BuildPlayerCar(engine, spot.position, spot.yawDegrees, /*kinematic=*/true,
                                          /*fitFirstParts=*/false);
    parts.controller->canControl = false;
    SceneObject& car = *parts.car;
    AddBlobShadow(engine, car, kCarShadowSize, spot.position.y - kCarRideHeight + kCarShadowRise);
    car.AddComponent<MetirialPicker>().carMat = parts.materials.paint.get();
    auto& wallet = car.AddComponent<CarCustomizer>();

    BuildGarage(engine);
    GarageCameras cams = BuildGarageCameras(engine, car);

    auto& menu = engine.CreateObject("MainSceneHandler").AddComponent<MainSceneHandler>();
    auto& shop = engine.CreateObject("MainUIManager").AddComponent<MainUIManager>();
    MenuUi ui = BuildMenuUi(engine, {menu, shop, wallet, links});
    ui.pickerBridge->carDefaultColor = parts.materials.paint->mainColor;

    WireMainSceneHandler(menu, parts, ui);
    WireMainUIManager(shop, parts, cams, ui);
    WireCarCustomizer(wallet, ui);
}

}  // namespace kerbside
