#include "garage/main_ui_manager.h"

namespace kerbside {

KERBSIDE_REFLECT(MainUIManager, Behaviour) {
    KERBSIDE_FIELDS(Tyre);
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

// TODO(garage): stubs until the shop lands.
void MainUIManager::Start() {}
void MainUIManager::Update() {}
void MainUIManager::SelectOrPurchaseTyre(int32_t) {}
void MainUIManager::SelectOrPurchaseHats(int32_t) {}
void MainUIManager::SelectOrPurchaseBackBumper(int32_t) {}
void MainUIManager::SelectOrPurchaseLight(int32_t) {}
void MainUIManager::CamHandling(const std::string&) {}
void MainUIManager::SlectTyreInternal() {}
void MainUIManager::SlectHatInternal() {}
void MainUIManager::SlectBackBumperInternal() {}
void MainUIManager::SlectLightInternal() {}
Sequence MainUIManager::PressButton() { co_return; }
Sequence MainUIManager::NotEnoughMoney() { co_return; }
Sequence MainUIManager::CamraHandler() { co_return; }

}  // namespace kerbside
