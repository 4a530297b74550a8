#include "scenes/menu_scene.h"

#include "scenes/ui_factory.h"

#include "build_settings.h"
#include "garage/color_picker_tester.h"
#include "garage/main_ui_manager.h"
#include "garage/metirial_picker.h"
#include "menu/main_scene_handler.h"
#include "platform/engine/engine.h"
#include "platform/engine/physics_components.h"
#include "platform/engine/scene_wiring.h"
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

// The references wired by hand: those whose object is named otherwise, or is not one object of
// the scene. The rest are wired by name once the scene is built.
void WireMainSceneHandler(MainSceneHandler& h, const PlayerCarParts& parts, const MenuUi& ui) {
    // The car's animated parts in the garage's order, each under its own name.
    h.CarGates = Objects(parts.gates);
    // 0 the menu with its panels; 1 the paint screen, which neither switch leaves open; 2 the
    // tuning controls and 3 the tuning bar, which "UpgradeMenu" brings up and "MainMenu" takes down.
    h.Screens = {ui.menuScreen, ui.colorScreen, ui.tuningScreen, ui.tuningBar};
    // "HighLightCityButton" and on, in the order of the mode buttons.
    h.HighLightModButtons = Objects(ui.modeHighlights);
    // "PlayerCar", the name the paint keys carry in both scenes.
    h.Car = parts.car;
    // The paint bridge on "ColorPickerScreen"; "ColorPicker" is the control it listens to.
    h.colorPicker = ui.pickerBridge;
    // "TotalMoneyText", the coins on every screen.
    h.TotalMoenyTExt = ui.money;
    // The paint's notice; the upgrades panel has a "NoMoneyText" of its own.
    h.NoMoneyText = ui.paintNoMoney;
    // The faces of "SoundOnButton" and "SoundOffButton", tinted to show the choice.
    h.SoundOnImage = ui.soundOn;
    h.SoundOffImage = ui.soundOff;
}

void WireMainUIManager(MainUIManager& m, const PlayerCarParts& parts, const MenuUi& ui) {
    // No objects: the tyre's material and textures.
    m.Tyre = parts.materials.tyre.get();
    m.TyreTexture.assign(TyreTextures().begin(), TyreTextures().end());
    // By part number: each part panel's "Item1" on, and the car's "FrontBumper1", "Light1" and
    // "BackBumper1" on.
    m.WitchHatBtns = Buttons(ui.parts[0].items);
    m.WhichLightButton = Buttons(ui.parts[1].items);
    m.WhichBackBumperButton = Buttons(ui.parts[2].items);
    m.WhichTyreButton = Buttons(ui.parts[3].items);
    m.WitchHats = Objects(parts.frontBumpers);
    m.WhichLight = Objects(parts.lights);
    m.WhichBackBumper = Objects(parts.backBumpers);
}

// The tuning controls and sub-menus are wired as the interface builds them.
void WireCarCustomizer(CarCustomizer& c, const MenuUi& ui) {
    // "RaceButtonLevel", "BrakeButtonLevel", "EngineButtonLevel", in that order.
    c.LevelText = {ui.raceLevel, ui.brakeLevel, ui.engineLevel};
    // "TotalMoneyText", the coins on every screen.
    c.MoneyText = ui.money;
    // The upgrades panel's notice; the paint has a "NoMoneyText" of its own.
    c.NoMoneyText = ui.upgradeNoMoney;
    // The buy button, "UpgradeButtn"; "UpgradeButton" is the menu's way to the upgrades.
    c.UpgradeButton = ui.upgradeButton;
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
    BuildGarageCameras(engine, car);

    auto& menu = engine.CreateObject("MainSceneHandler").AddComponent<MainSceneHandler>();
    auto& shop = engine.CreateObject("MainUIManager").AddComponent<MainUIManager>();
    MenuUi ui = BuildMenuUi(engine, {menu, shop, wallet, links});
    ui.pickerBridge->carDefaultColor = parts.materials.paint->mainColor;

    WireMainSceneHandler(menu, parts, ui);
    WireMainUIManager(shop, parts, ui);
    WireCarCustomizer(wallet, ui);
    BindByName(menu, engine);
    BindByName(shop, engine);
    BindByName(wallet, engine);
}

}  // namespace kerbside
