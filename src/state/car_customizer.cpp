#include "state/car_customizer.h"

#include <string>

#include "platform/engine/engine.h"
#include "platform/store/prefs_store.h"

namespace kerbside {

KERBSIDE_REFLECT(CarCustomizer, Behaviour) {
    KERBSIDE_FIELDS(TotalMoney, MoneyText);
    KERBSIDE_OPS(Instance);
    t.Reset([] { instance = nullptr; });
}

CarCustomizer* CarCustomizer::Instance() {
    if (!instance) {
        if (Engine* engine = Engine::Current()) instance = engine->FindObjectOfType<CarCustomizer>();
    }
    return instance.Get();
}

void CarCustomizer::Start() {
    RefreshWallet();
}

void CarCustomizer::Update() {
    RefreshWallet();
}

void CarCustomizer::RefreshWallet() {
    TotalMoney = Prefs().GetInt(kCoinsKey, 0);
    if (MoneyText) MoneyText->text = std::to_string(TotalMoney);
}

}  // namespace kerbside
