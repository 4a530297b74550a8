#pragma once

#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "platform/adnet/ad_fill.h"
#include "platform/adnet/simulated_primary_network.h"
#include "platform/adnet/simulated_third_network.h"
#include "platform/adnet/simulated_video_network.h"

namespace kerbside {

// The three advert networks as the headless and desktop drivers play them. Nothing happens at
// once: a load or a show is answered at the next Advance, which the driver calls at the start
// of every frame on the game thread, so notifications arrive where real ones do.
class AdSimulation {
public:
    // `fill` must outlive the simulation; the driver keeps it across restarts of the game.
    explicit AdSimulation(const AdFill& fill);
    ~AdSimulation();
    AdSimulation(const AdSimulation&) = delete;
    AdSimulation& operator=(const AdSimulation&) = delete;

    SimulatedPrimaryNetwork& Primary() { return primary_; }
    const SimulatedPrimaryNetwork& Primary() const { return primary_; }
    SimulatedVideoNetwork& Video() { return video_; }
    SimulatedThirdNetwork& Third() { return third_; }

    // Answers everything asked of the networks before this call. What the answers ask for in
    // turn waits for the next call.
    void Advance();

    // Adverts that began to show, and loads asked for, since the simulation started.
    int Shown(AdNetworkKind network, AdFormat format) const;
    int LoadRequests(AdNetworkKind network, AdFormat format) const;

    // Full-screen adverts on screen now, for a driver that draws them.
    struct OnScreen {
        int id = 0;
        AdNetworkKind network = AdNetworkKind::Primary;
        AdFormat format = AdFormat::Interstitial;
    };
    const std::vector<OnScreen>& Showing() const { return showing_; }
    // On (the default) every advert ends at the next Advance, a rewarded one as the fill says.
    // A driver that lets the player watch and close adverts turns it off and calls End.
    void SetEndOnNextFrame(bool on) { endOnNextFrame_ = on; }
    void End(int id, RewardedOutcome outcome);

    // For the simulated networks.
    const AdFill& Fill() const { return fill_; }
    void Later(std::function<void()> step);
    // Puts an advert on screen and counts it as shown; `ended` runs when it goes.
    void Present(AdNetworkKind network, AdFormat format, std::function<void(RewardedOutcome)> ended);
    void CountShown(AdNetworkKind network, AdFormat format);
    void CountLoad(AdNetworkKind network, AdFormat format);

private:
    void Finish(int id, RewardedOutcome outcome);

    const AdFill& fill_;
    std::vector<std::function<void()>> pending_;
    std::vector<OnScreen> showing_;
    std::map<int, std::function<void(RewardedOutcome)>> endings_;
    int lastId_ = 0;
    bool endOnNextFrame_ = true;
    int shown_[3][3] = {};
    int loads_[3][3] = {};
    // Last: their destructors may still reach the queue.
    SimulatedPrimaryNetwork primary_{*this};
    SimulatedVideoNetwork video_{*this};
    SimulatedThirdNetwork third_{*this};
};

}  // namespace kerbside
