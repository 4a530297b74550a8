/*
 * Decides by length and scheme whether an address may be opened, and words the log line for one
 * that may not. Both functions test the length first, so the reason logged matches the refusal.
 */
#include "platform/os/link_policy.h"

#include <array>
#include <cctype>

namespace kerbside {

namespace {
constexpr std::array<std::string_view, 3> kSchemes{"http", "https", "mailto"};
// How much of a refused overlong address its log line shows.
constexpr size_t kQuotedHead = 64;

bool SameLetters(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    // tolower is undefined for negative values, hence the casts to unsigned char.
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}
}  // namespace

bool IsOpenableLink(std::string_view url) {
    if (url.size() > kMaxLinkLength) return false;
    size_t colon = url.find(':');
    if (colon == std::string_view::npos) return false;
    // The whole scheme must match: "HTTPS:" passes, while "file:" or an address without a colon
    // does not.
    std::string_view scheme = url.substr(0, colon);
    for (std::string_view allowed : kSchemes)
        if (SameLetters(scheme, allowed)) return true;
    return false;
}

std::string RefusedLinkLine(std::string_view url) {
    if (url.size() > kMaxLinkLength) {
        // If a three-byte character fills bytes 62 to 64, head moves back from 64 to 62 and the
        // character is left out whole.
        size_t head = kQuotedHead;  // backed up to the start of a UTF-8 character
        while (head > 0 && (static_cast<unsigned char>(url[head]) & 0xC0) == 0x80) --head;
        return "Refused to open \"" + std::string(url.substr(0, head)) + "...\" (" +
               std::to_string(url.size()) + " characters): only addresses of up to " +
               std::to_string(kMaxLinkLength) + " characters are opened";
    }
    return "Refused to open \"" + std::string(url) + "\": only http, https and mailto addresses are opened";
}

}  // namespace kerbside
