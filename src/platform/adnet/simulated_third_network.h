#pragma once

#include <map>
#include <string>

#include "platform/adnet/ad_fill.h"
#include "platform/adnet/third_ad_network.h"

namespace kerbside {

class AdSimulation;

// The third network of the simulation. A location asked to cache keeps trying until the network
// has fill for the format, and holds one advert until it is shown. A rewarded video shown where
// none is cached reports a failed load.
class SimulatedThirdNetwork final : public ThirdAdNetwork {
public:
    static constexpr int kReward = 1;

    explicit SimulatedThirdNetwork(AdSimulation& simulation) : simulation_(simulation) {}

    void CacheInterstitial(const std::string& location) override { Cache(AdFormat::Interstitial, location); }
    bool HasInterstitial(const std::string& location) const override {
        return Has(AdFormat::Interstitial, location);
    }
    void ShowInterstitial(const std::string& location) override;
    void CacheRewardedVideo(const std::string& location) override { Cache(AdFormat::Rewarded, location); }
    bool HasRewardedVideo(const std::string& location) const override {
        return Has(AdFormat::Rewarded, location);
    }
    void ShowRewardedVideo(const std::string& location) override;

private:
    struct Slot {
        bool cached = false;
        bool caching = false;
    };
    using Slots = std::map<std::string, Slot, std::less<>>;
    Slots& SlotsOf(AdFormat format) { return format == AdFormat::Rewarded ? rewarded_ : interstitials_; }
    void Cache(AdFormat format, const std::string& location);
    void Answer(AdFormat format, const std::string& location);
    bool Has(AdFormat format, const std::string& location) const;
    void Ended(const std::string& location, RewardedOutcome outcome);

    AdSimulation& simulation_;
    Slots interstitials_;
    Slots rewarded_;
};

}  // namespace kerbside
