#pragma once

#include "platform/adnet/ad_request.h"

namespace kerbside {

// A full-screen advert of the primary network: loaded once, shown once.
class PrimaryInterstitial {
public:
    virtual ~PrimaryInterstitial() = default;
    virtual void LoadAd(const AdRequest& request) = 0;
    virtual bool IsLoaded() const = 0;
    // Does nothing unless loaded.
    virtual void Show() = 0;
};

}  // namespace kerbside
