#pragma once

#include <array>
#include <string>

#include "platform/adnet/ad_fill.h"
#include "platform/adnet/video_ad_network.h"

namespace kerbside {

class AdSimulation;

// The video network of the simulation: a default placement of interstitial videos and a
// rewarded placement. Once initialised, a placement keeps loading until the network has fill
// for it; after a show it loads the next video.
class SimulatedVideoNetwork final : public VideoAdNetwork {
public:
    static constexpr const char* kDefaultPlacement = "video";
    static constexpr const char* kRewardedPlacement = "rewardedVideo";

    explicit SimulatedVideoNetwork(AdSimulation& simulation) : simulation_(simulation) {}

    void Initialize(const std::string& gameId) override;
    bool IsInitialized() const override { return initialized_; }
    bool IsReady(const std::string& placementId) const override;
    void Show(const std::string& placementId, std::function<void(ShowResult)> onResult = {}) override;

    const std::string& GameId() const { return gameId_; }

private:
    struct Placement {
        const char* id;
        AdFormat format;
        bool ready = false;
        bool loading = false;
    };
    Placement* Find(const std::string& placementId);
    void Load(Placement& placement);
    void Answer(Placement& placement);

    AdSimulation& simulation_;
    std::string gameId_;
    bool initialized_ = false;
    std::array<Placement, 2> placements_{Placement{kDefaultPlacement, AdFormat::Interstitial},
                                         Placement{kRewardedPlacement, AdFormat::Rewarded}};
};

}  // namespace kerbside
