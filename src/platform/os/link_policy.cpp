#include "platform/os/link_policy.h"

#include <array>
#include <cctype>

namespace kerbside {

namespace {
constexpr std::array<std::string_view, 3> kSchemes{"http", "https", "mailto"};

bool SameLetters(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}
}  // namespace

bool IsOpenableLink(std::string_view url) {
    size_t colon = url.find(':');
    if (colon == std::string_view::npos) return false;
    std::string_view scheme = url.substr(0, colon);
    for (std::string_view allowed : kSchemes)
        if (SameLetters(scheme, allowed)) return true;
    return false;
}

std::string RefusedLinkLine(std::string_view url) {
    return "Refused to open \"" + std::string(url) + "\": only http, https and mailto addresses are opened";
}

}  // namespace kerbside
