/*
 * Registers each outside service under its interface type, so code that asks the engine for one
 * needs no knowledge of the driver behind it.
 */
#include "platform/adnet/outside_services.h"

#include "platform/adnet/ad_simulation.h"
#include "platform/engine/engine.h"
#include "platform/os/share_sheet.h"
#include "platform/os/system_links.h"

namespace kerbside {

void AttachOutsideServices(Engine& engine, AdSimulation& ads, SystemLinks& links, ShareSheet& share) {
    ServiceRegistry& services = engine.Services();
    services.Set<PrimaryAdNetwork>(&ads.Primary());
    services.Set<VideoAdNetwork>(&ads.Video());
    services.Set<ThirdAdNetwork>(&ads.Third());
    services.Set<SystemLinks>(&links);
    services.Set<ShareSheet>(&share);
    // The handler captures links by reference, so links must outlive its use.
    engine.App().urlHandler = [&links](const std::string& url) { links.OpenUrl(url); };
}

}  // namespace kerbside
