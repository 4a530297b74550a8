#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/adnet/primary_ad_network.h"

namespace kerbside {

class AdSimulation;

struct BannerOnScreen {
    BannerViewSize size = BannerViewSize::Standard;
    BannerViewPosition position = BannerViewPosition::Top;
};

// The primary network of the simulation. Each load is one request, answered at the next frame:
// filled when the network has fill for the format then, failed otherwise.
class SimulatedPrimaryNetwork final : public PrimaryAdNetwork {
public:
    // The reward the network's dashboard would be set to; the game decides its own.
    static inline const AdReward kReward{"coins", 10};

    explicit SimulatedPrimaryNetwork(AdSimulation& simulation);
    ~SimulatedPrimaryNetwork() override;

    void Initialize(const std::string& appId) override { appId_ = appId; }
    std::shared_ptr<PrimaryBannerView> CreateBanner(const std::string& unitId, BannerViewSize size,
                                                    BannerViewPosition position) override;
    std::shared_ptr<PrimaryInterstitial> CreateInterstitial(const std::string& unitId) override;
    PrimaryRewardedVideo& RewardedVideo() override;

    const std::string& AppId() const { return appId_; }
    // Banners on screen, oldest first.
    std::vector<BannerOnScreen> Banners() const;

private:
    class Banner;
    class Interstitial;
    class Video;

    AdSimulation& simulation_;
    std::string appId_;
    std::unique_ptr<Video> video_;
    // Banners shown and neither hidden nor destroyed: the network keeps them, whether or not the
    // game still holds them, as a real banner view stays on screen.
    std::vector<std::shared_ptr<Banner>> live_;
};

}  // namespace kerbside
