/*
 * Passes the given address unchanged to the system's link service, or writes a log line and opens
 * nothing when there is no such service.
 */
#include "services/open_url.h"

#include "platform/engine/engine.h"
#include "platform/os/system_links.h"

namespace kerbside {

KERBSIDE_REFLECT(OpenURL, Behaviour) {
    KERBSIDE_OPS(OpenTab);
}

void OpenURL::OpenTab(const std::string& url) {
    SystemLinks* links = GetEngine().Services().Get<SystemLinks>();
    if (!links) {
        GetLog().Write("OpenURL: no system links");
        return;
    }
    links->OpenUrl(url);
}

}  // namespace kerbside
