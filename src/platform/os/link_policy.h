#pragma once

#include <string>
#include <string_view>

namespace kerbside {

// Longer addresses (counted in bytes) are refused, as a browser would not take them.
constexpr size_t kMaxLinkLength = 2048;

// Only web and mail addresses of at most kMaxLinkLength characters reach the system's handler: an
// address from a scene or a setting must not open local files or start other programs through
// their URL schemes.
bool IsOpenableLink(std::string_view url);

// The log line for an address that is not opened, saying why; an overlong one is quoted only in part.
std::string RefusedLinkLine(std::string_view url);

}  // namespace kerbside
