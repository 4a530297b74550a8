/*
 * Plays the advert networks through a queue: Later adds a step and Advance runs what has gathered.
 * Present gives an advert an id and files its callback under it; Finish, queued automatically or
 * by End, takes the advert off screen and runs that callback.
 */
#include "platform/adnet/ad_simulation.h"

#include <algorithm>

namespace kerbside {

AdSimulation::AdSimulation(const AdFill& fill) : fill_(fill) {}

AdSimulation::~AdSimulation() = default;

void AdSimulation::Advance() {
    std::vector<std::function<void()>> due;
    // Swapping empties the queue first, so steps added by the running ones wait for the next
    // Advance and do not alter the vector being looped over.
    due.swap(pending_);
    for (auto& step : due) step();
}

int AdSimulation::Shown(AdNetworkKind network, AdFormat format) const {
    return shown_[size_t(network)][size_t(format)];
}

int AdSimulation::LoadRequests(AdNetworkKind network, AdFormat format) const {
    return loads_[size_t(network)][size_t(format)];
}

void AdSimulation::End(int id, RewardedOutcome outcome) {
    Later([this, id, outcome] { Finish(id, outcome); });
}

void AdSimulation::Later(std::function<void()> step) {
    pending_.push_back(std::move(step));
}

void AdSimulation::Present(AdNetworkKind network, AdFormat format,
                           std::function<void(RewardedOutcome)> ended) {
    int id = ++lastId_;
    showing_.push_back({id, network, format});
    endings_[id] = std::move(ended);
    CountShown(network, format);
    // The outcome is read when the advert ends, so a script may change it in between.
    if (endOnNextFrame_) Later([this, id, network] { Finish(id, fill_.Outcome(network)); });
}

void AdSimulation::CountShown(AdNetworkKind network, AdFormat format) {
    ++shown_[size_t(network)][size_t(format)];
}

void AdSimulation::CountLoad(AdNetworkKind network, AdFormat format) {
    ++loads_[size_t(network)][size_t(format)];
}

void AdSimulation::Finish(int id, RewardedOutcome outcome) {
    auto it = endings_.find(id);
    if (it == endings_.end()) return;  // ended already
    auto ended = std::move(it->second);
    // The advert is removed before its callback runs, so the callback can present another one, and
    // a second Finish for this id finds nothing.
    endings_.erase(it);
    std::erase_if(showing_, [id](const OnScreen& s) { return s.id == id; });
    if (ended) ended(outcome);
}

}  // namespace kerbside
