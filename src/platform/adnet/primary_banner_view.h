#pragma once

#include "platform/adnet/ad_request.h"

namespace kerbside {

enum class BannerViewSize { Standard, Smart };  // Smart: full screen width
enum class BannerViewPosition { Top, Bottom };

// A banner of the primary network. It appears once it has loaded and been shown, and stays on
// screen until it is hidden or destroyed, even when the game lets go of it.
class PrimaryBannerView {
public:
    virtual ~PrimaryBannerView() = default;
    virtual void LoadAd(const AdRequest& request) = 0;
    virtual void Show() = 0;
    virtual void Hide() = 0;
    virtual void Destroy() = 0;
};

}  // namespace kerbside
