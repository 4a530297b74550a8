#pragma once

#include <cstdint>

#include "platform/engine/behaviour.h"
#include "platform/engine/ui_components.h"

namespace kerbside {

// The coin wallet of the running scene: the stored "TotalCurrency" is the truth, and the balance
// in memory and on screen follows it every frame. The garage's upgrades and tuning extend it.
class CarCustomizer : public Behaviour {
    KERBSIDE_TYPE(CarCustomizer)
public:
    // The scene's wallet, looked up (never created) when the cache is empty or stale.
    static CarCustomizer* Instance();

    // May be negative after collision penalties.
    int32_t TotalMoney = 0;
    Ref<Text> MoneyText;

    static constexpr const char* kCoinsKey = "TotalCurrency";

    // The balance in memory and on screen from the stored coins.
    void RefreshWallet();

protected:
    void Start() override;
    void Update() override;

private:
    static inline Ref<CarCustomizer> instance;
};

}  // namespace kerbside
