#pragma once

#include <string>

#include "platform/adnet/ad_notification.h"

namespace kerbside {

// The third advert network: adverts cached and shown at named locations. A rewarded video
// watched to the end sends completed, dismissed, closed; one closed early sends dismissed,
// closed; one that cannot play sends failed to load.
class ThirdAdNetwork {
public:
    virtual ~ThirdAdNetwork() = default;
    virtual void CacheInterstitial(const std::string& location) = 0;
    virtual bool HasInterstitial(const std::string& location) const = 0;
    virtual void ShowInterstitial(const std::string& location) = 0;
    virtual void CacheRewardedVideo(const std::string& location) = 0;
    virtual bool HasRewardedVideo(const std::string& location) const = 0;
    virtual void ShowRewardedVideo(const std::string& location) = 0;

    AdNotification<const std::string& /*location*/, const std::string& /*error*/> DidFailToLoadRewardedVideo;
    AdNotification<const std::string& /*location*/, int /*reward*/> DidCompleteRewardedVideo;
    AdNotification<const std::string& /*location*/> DidDismissRewardedVideo;
    AdNotification<const std::string& /*location*/> DidCloseRewardedVideo;
};

}  // namespace kerbside
