#include "scenes/menu_scene.h"

#include "build_settings.h"
#include "platform/engine/engine.h"
#include "platform/engine/physics_components.h"
#include "scenes/garage_builder.h"
#include "scenes/player_car_builder.h"
#include "scenes/ui_factory.h"
#include "services/ads_manager.h"
#include "services/feedback_more_games_generic_share_manager.h"
#include "state/car_customizer.h"
#include "state/game_manager.h"

namespace kerbside {

void BuildMenuScene(Engine& engine) {
    // First, so that the shop defaults exist before any garage behaviour reads them.
    engine.CreateObject("GameManager").AddComponent<GameManager>();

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

    SceneObject& canvas = engine.CreateObject("Canvas");
    Text& money = MakeText(engine, &canvas, "TotalMoneyText", "0", {1, 1, -140, -40, 220, 50}, 32);

    // The showroom car stands still on the turntable.
    Pose spot = GarageCarPose();
    PlayerCarParts parts = BuildPlayerCar(engine, spot.position, spot.yawDegrees, /*kinematic=*/true);
    parts.controller->canControl = false;
    SceneObject& car = *parts.car;
    auto& wallet = car.AddComponent<CarCustomizer>();
    wallet.MoneyText = &money;

    BuildGarage(engine);
}

}  // namespace kerbside
