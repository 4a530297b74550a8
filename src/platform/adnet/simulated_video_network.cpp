/*
 * Runs a fixed set of placements that load themselves. Initialize starts the first loads, Answer
 * queues itself again until there is fill, and Show uses up the ready video, then loads the next
 * when Present reports the outcome. Both lookups read an empty id as the default placement.
 */
#include "platform/adnet/simulated_video_network.h"

#include "platform/adnet/ad_simulation.h"

namespace kerbside {

namespace {
ShowResult ResultOf(RewardedOutcome outcome) {
    switch (outcome) {
        case RewardedOutcome::Finished:
            return ShowResult::Finished;
        case RewardedOutcome::Failed:
            return ShowResult::Failed;
        // This network tells a close before the end as a skip.
        case RewardedOutcome::Skipped:
        case RewardedOutcome::Closed:
            return ShowResult::Skipped;
    }
    // Reached only by a value that none of the cases name, which then counts as a failure.
    return ShowResult::Failed;
}
}  // namespace

void SimulatedVideoNetwork::Initialize(const std::string& gameId) {
    // A second call keeps the first game id and starts no loads.
    if (initialized_) return;
    initialized_ = true;
    gameId_ = gameId;
    for (Placement& placement : placements_) Load(placement);
}

bool SimulatedVideoNetwork::IsReady(const std::string& placementId) const {
    for (const Placement& placement : placements_)
        if ((placementId.empty() ? kDefaultPlacement : placementId) == placement.id) return placement.ready;
    return false;
}

void SimulatedVideoNetwork::Show(const std::string& placementId, std::function<void(ShowResult)> onResult) {
    Placement* placement = Find(placementId);
    // An unknown id, a network not yet initialised and a video not yet loaded all get the same
    // deferred Failed.
    if (!initialized_ || !placement || !placement->ready) {
        simulation_.Later([onResult] {
            if (onResult) onResult(ShowResult::Failed);
        });
        return;
    }
    placement->ready = false;
    const bool rewarded = placement->format == AdFormat::Rewarded;
    // The captured pointer stays valid as long as the network, because placements_ is a fixed
    // array whose elements never move.
    simulation_.Present(AdNetworkKind::Video, placement->format,
                        [this, placement, rewarded, onResult](RewardedOutcome o) {
                            // An interstitial video just closes; only the rewarded placement can be skipped.
                            if (onResult) onResult(rewarded ? ResultOf(o) : ShowResult::Finished);
                            // Comes after the callback, so inside onResult this placement still
                            // reads as not ready.
                            Load(*placement);
                        });
}

SimulatedVideoNetwork::Placement* SimulatedVideoNetwork::Find(const std::string& placementId) {
    for (Placement& placement : placements_)
        if ((placementId.empty() ? kDefaultPlacement : placementId) == placement.id) return &placement;
    return nullptr;
}

void SimulatedVideoNetwork::Load(Placement& placement) {
    // Allows one chain of answers per placement, so a load is counted once however many retries it
    // takes.
    if (placement.ready || placement.loading) return;
    placement.loading = true;
    simulation_.CountLoad(AdNetworkKind::Video, placement.format);
    simulation_.Later([this, &placement] { Answer(placement); });
}

void SimulatedVideoNetwork::Answer(Placement& placement) {
    if (!simulation_.Fill().IsReady(AdNetworkKind::Video, placement.format)) {
        simulation_.Later([this, &placement] { Answer(placement); });
        return;
    }
    placement.loading = false;
    placement.ready = true;
}

}  // namespace kerbside
