/*
 * Keeps accepted addresses in the order asked, repeats included; refused ones are only logged.
 */
#include "platform/os/recording_links.h"

#include "platform/os/link_policy.h"

namespace kerbside {

void RecordingLinks::OpenUrl(const std::string& url) {
    if (!IsOpenableLink(url)) {
        if (log_) log_(RefusedLinkLine(url));
        return;
    }
    opened_.push_back(url);
}

}  // namespace kerbside
