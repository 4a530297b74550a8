#pragma once

#include <string>

#include "platform/adnet/ad_notification.h"
#include "platform/adnet/ad_request.h"

namespace kerbside {

struct AdEventArgs {
    std::string message;  // why a load failed; empty otherwise
};

struct AdReward {
    std::string type;
    double amount = 0;
};

// The primary network's one rewarded video object. A watched video sends, in this order:
// opening, started, rewarded (only when watched to the end), closed.
class PrimaryRewardedVideo {
public:
    virtual ~PrimaryRewardedVideo() = default;
    virtual void LoadAd(const AdRequest& request, const std::string& unitId) = 0;
    virtual bool IsLoaded() const = 0;
    // Does nothing unless loaded.
    virtual void Show() = 0;

    AdNotification<PrimaryRewardedVideo*, const AdEventArgs&> OnAdLoaded;
    AdNotification<PrimaryRewardedVideo*, const AdEventArgs&> OnAdFailedToLoad;
    AdNotification<PrimaryRewardedVideo*, const AdEventArgs&> OnAdOpening;
    AdNotification<PrimaryRewardedVideo*, const AdEventArgs&> OnAdStarted;
    AdNotification<PrimaryRewardedVideo*, const AdReward&> OnAdRewarded;
    AdNotification<PrimaryRewardedVideo*, const AdEventArgs&> OnAdClosed;
    AdNotification<PrimaryRewardedVideo*, const AdEventArgs&> OnAdLeavingApplication;
};

}  // namespace kerbside
