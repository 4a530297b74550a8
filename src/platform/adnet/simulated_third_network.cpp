/*
 * Keeps one slot per location in each format, which goes from empty to caching to cached, and back
 * to empty when shown. Cache starts a request, and Answer queues itself again until there is fill.
 * Nothing is cached anew after a show, so the caller must ask again. Only rewarded videos report
 * how they ended, through Ended.
 */
#include "platform/adnet/simulated_third_network.h"

#include "platform/adnet/ad_simulation.h"

namespace kerbside {

void SimulatedThirdNetwork::ShowInterstitial(const std::string& location) {
    if (!Has(AdFormat::Interstitial, location)) return;
    interstitials_[location].cached = false;
    simulation_.Present(AdNetworkKind::Third, AdFormat::Interstitial, {});
}

void SimulatedThirdNetwork::ShowRewardedVideo(const std::string& location) {
    if (!Has(AdFormat::Rewarded, location)) {
        // Deferred like the other answers, so the handlers do not run inside the caller's own
        // ShowRewardedVideo call.
        simulation_.Later([this, location] { DidFailToLoadRewardedVideo.Raise(location, "No ad cached"); });
        return;
    }
    rewarded_[location].cached = false;
    simulation_.Present(AdNetworkKind::Third, AdFormat::Rewarded,
                        [this, location](RewardedOutcome outcome) { Ended(location, outcome); });
}

void SimulatedThirdNetwork::Cache(AdFormat format, const std::string& location) {
    Slot& slot = SlotsOf(format)[location];
    // Keeps a single chain of answers per slot: repeated calls neither queue a second one nor
    // count another load.
    if (slot.cached || slot.caching) return;
    slot.caching = true;
    simulation_.CountLoad(AdNetworkKind::Third, format);
    simulation_.Later([this, format, location] { Answer(format, location); });
}

void SimulatedThirdNetwork::Answer(AdFormat format, const std::string& location) {
    if (!simulation_.Fill().IsReady(AdNetworkKind::Third, format)) {
        // A retry belongs to the same request, so it is not counted as a load.
        simulation_.Later([this, format, location] { Answer(format, location); });
        return;
    }
    Slot& slot = SlotsOf(format)[location];
    slot.caching = false;
    slot.cached = true;
}

bool SimulatedThirdNetwork::Has(AdFormat format, const std::string& location) const {
    const Slots& slots = format == AdFormat::Rewarded ? rewarded_ : interstitials_;
    // Uses find because operator[] would add a slot for a location that was merely asked about.
    auto it = slots.find(location);
    return it != slots.end() && it->second.cached;
}

void SimulatedThirdNetwork::Ended(const std::string& location, RewardedOutcome outcome) {
    switch (outcome) {
        case RewardedOutcome::Finished:
            DidCompleteRewardedVideo.Raise(location, kReward);
            DidDismissRewardedVideo.Raise(location);
            DidCloseRewardedVideo.Raise(location);
            break;
        case RewardedOutcome::Skipped:
        case RewardedOutcome::Closed:
            DidDismissRewardedVideo.Raise(location);
            DidCloseRewardedVideo.Raise(location);
            break;
        case RewardedOutcome::Failed:
            DidFailToLoadRewardedVideo.Raise(location, "The video could not be played");
            break;
    }
}

}  // namespace kerbside
