/*
 * Translates script and flag names into enum values and keeps the simulated fill in small tables
 * indexed by those enums. Names must match exactly, in lower case; an unknown or empty one gives
 * nullopt, which leaves the reaction to the caller.
 */
#include "platform/adnet/ad_fill.h"

namespace kerbside {

std::optional<AdNetworkKind> AdNetworkFromName(std::string_view name) {
    if (name == "primary") return AdNetworkKind::Primary;
    if (name == "video") return AdNetworkKind::Video;
    if (name == "third") return AdNetworkKind::Third;
    return std::nullopt;
}

std::optional<AdFormat> AdFormatFromName(std::string_view name) {
    if (name == "banner") return AdFormat::Banner;
    if (name == "interstitial") return AdFormat::Interstitial;
    if (name == "rewarded") return AdFormat::Rewarded;
    return std::nullopt;
}

std::optional<RewardedOutcome> RewardedOutcomeFromName(std::string_view name) {
    if (name == "finished") return RewardedOutcome::Finished;
    if (name == "skipped") return RewardedOutcome::Skipped;
    if (name == "failed") return RewardedOutcome::Failed;
    if (name == "closed") return RewardedOutcome::Closed;
    return std::nullopt;
}

void AdFill::SetReady(AdNetworkKind network, AdFormat format, bool ready) {
    // Enum values serve directly as indices, so Video with Rewarded is ready_[1][2]. A fourth
    // enumerator would need larger arrays in the header.
    ready_[size_t(network)][size_t(format)] = ready;
}

bool AdFill::IsReady(AdNetworkKind network, AdFormat format) const {
    return ready_[size_t(network)][size_t(format)];
}

void AdFill::SetOutcome(AdNetworkKind network, RewardedOutcome outcome) {
    // Kept per network, and it holds until it is set again or Reset.
    outcome_[size_t(network)] = outcome;
}

RewardedOutcome AdFill::Outcome(AdNetworkKind network) const {
    return outcome_[size_t(network)];
}

}  // namespace kerbside
