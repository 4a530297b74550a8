#pragma once

#include <memory>
#include <string>

#include "platform/adnet/primary_banner_view.h"
#include "platform/adnet/primary_interstitial.h"
#include "platform/adnet/primary_rewarded_video.h"

namespace kerbside {

// The primary advert network: banners, interstitials and its one rewarded video object.
class PrimaryAdNetwork {
public:
    virtual ~PrimaryAdNetwork() = default;
    virtual void Initialize(const std::string& appId) = 0;
    virtual std::shared_ptr<PrimaryBannerView> CreateBanner(const std::string& unitId, BannerViewSize size,
                                                            BannerViewPosition position) = 0;
    virtual std::shared_ptr<PrimaryInterstitial> CreateInterstitial(const std::string& unitId) = 0;
    // The same object for the whole run.
    virtual PrimaryRewardedVideo& RewardedVideo() = 0;
};

}  // namespace kerbside
