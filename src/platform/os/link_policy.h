#pragma once

#include <string>
#include <string_view>

namespace kerbside {

// Only web and mail addresses reach the system's handler: an address from a scene or a setting
// must not open local files or start other programs through their URL schemes.
bool IsOpenableLink(std::string_view url);

// The log line for an address that is not opened.
std::string RefusedLinkLine(std::string_view url);

}  // namespace kerbside
