#pragma once

#include <functional>
#include <string>

#include "platform/engine/enum_range.h"

namespace kerbside {

// How a shown video of the video network ended.
enum class ShowResult { Failed, Skipped, Finished };
KERBSIDE_ENUM_RANGE(ShowResult, Failed, Finished);

// The video network: placements that load on their own once the network is initialised.
// An empty placement id names the default placement.
class VideoAdNetwork {
public:
    virtual ~VideoAdNetwork() = default;
    virtual void Initialize(const std::string& gameId) = 0;
    virtual bool IsInitialized() const = 0;
    virtual bool IsReady(const std::string& placementId) const = 0;
    // The result comes later, on the game thread; a placement that is not ready fails.
    virtual void Show(const std::string& placementId, std::function<void(ShowResult)> onResult = {}) = 0;
};

}  // namespace kerbside
