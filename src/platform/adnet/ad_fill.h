#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace kerbside {

enum class AdNetworkKind { Primary, Video, Third };
enum class AdFormat { Banner, Interstitial, Rewarded };
// How a rewarded video ends: watched to the end, skipped, unable to play, or closed early.
enum class RewardedOutcome { Finished, Skipped, Failed, Closed };

// Names as scripts and command-line flags write them: primary, video, third; banner,
// interstitial, rewarded; finished, skipped, failed, closed.
std::optional<AdNetworkKind> AdNetworkFromName(std::string_view name);
std::optional<AdFormat> AdFormatFromName(std::string_view name);
std::optional<RewardedOutcome> RewardedOutcomeFromName(std::string_view name);

// Which simulated network has adverts to give, per format, and how its rewarded videos end.
// Kept apart from the networks so that it holds across a restart of the game.
class AdFill {
public:
    void SetReady(AdNetworkKind network, AdFormat format, bool ready);
    bool IsReady(AdNetworkKind network, AdFormat format) const;
    void SetOutcome(AdNetworkKind network, RewardedOutcome outcome);
    RewardedOutcome Outcome(AdNetworkKind network) const;
    // Nothing ready, every video watched to the end.
    void Reset() { *this = AdFill{}; }

private:
    std::array<std::array<bool, 3>, 3> ready_{};
    std::array<RewardedOutcome, 3> outcome_{RewardedOutcome::Finished, RewardedOutcome::Finished,
                                            RewardedOutcome::Finished};
};

}  // namespace kerbside
