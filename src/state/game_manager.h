#pragma once

#include <cstdint>

#include "platform/engine/behaviour.h"
#include "state/shared_flags.h"

namespace kerbside {

// Keeps the device awake, fixes the frame rate, writes the shop defaults on first run and owns
// the advert result flags. Placed in the menu scene; the first copy lives for the whole run.
class GameManager : public Behaviour {
    KERBSIDE_TYPE(GameManager)
public:
    // Shared flags, at home in state/shared_flags.h with who sets and clears each.
    // A rewarded advert was watched to the end and its reward is due.
    static constexpr bool& IsAdWatch = SharedFlags::IsAdWatch;
    // A rewarded advert failed to show or did not pay out; the player is to be told.
    static constexpr bool& IsAdNotAvailable = SharedFlags::IsAdNotAvailable;
    // The player came home from the driving scene; the menu shows an interstitial on arrival.
    static constexpr bool& IsHomeAd = SharedFlags::IsHomeAd;

    static GameManager* Instance();

    // The four shop item kinds in the order their defaults are written.
    static constexpr const char* kKinds[] = {"Hat", "Light", "BackBumper", "Tyre"};
    static constexpr int kItemsPerKind = 7;
    static constexpr int kPriceStep = 75;
    // The price the game gives item n (1..7) of every kind.
    static constexpr int32_t ItemPrice(int n) { return n * kPriceStep - kPriceStep; }

protected:
    void Awake() override;

private:
    void WriteShopDefaults();

    static inline Ref<GameManager> instance;
};

}  // namespace kerbside
